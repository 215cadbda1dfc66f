#pragma once

// Rules of the editions that more than one window's policy needs, kept here
// so that the rooms and the lobby can't drift apart.

// Voice chat between members: its buttons and menu items.
inline bool HasVoiceChat(int site)
{
    return site != 4 && site != 11;
}

// The point economy: betting, winning-streak games, point transfers and the
// hall notices about them.
inline bool HasPointEconomy(int site)
{
    return !(site == 4 || site == 5 || site == 11 || site == 15 || site == 16);
}

// The edition's caption lists are separated by commas.
inline bool HasCommaCaptions(int site)
{
    return site == 11;
}
