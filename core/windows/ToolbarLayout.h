#pragma once

#include <QList>
#include <QString>

// The toolbar's buttons in the order of the toolbar column's design.
enum class ToolButton
{
    Home,
    DoSa,
    Music,
    Sang,
    Rank,
    Set,
    Gibo,
    Messen,
    Dong,
    Call,
    Help,
    Close,
    Connect,
    DisConnect,
    Menu
};
constexpr int ToolButtonCount = 15;

// Items of the toolbar's popup menus whose caption or visibility depends on the edition.
enum class MenuItem
{
    DoSa,
    Letter,
    Gibo,
    TotalUser,
    ChatDealList,
    ChatDealListWait,
    BlackList,
    PointRank,
    WritePR,
    SVoice,
    SVoice1
};

// Which toolbar buttons an edition shows, where, and what its menus hold.
namespace ToolbarLayout {

struct Place
{
    ToolButton button;
    int top;
};

struct Layout
{
    QList<Place> buttons; // top to bottom; every other button is hidden
    int logoTop = -1;     // -1 leaves the logo where it is
    int panelWidth = 57;
    bool engineClose = false; // the engine editions' own close button
};

Layout ForSite(int site);
// The button's object name, "fbtnHome" and so on.
QString ButtonName(ToolButton button);
int ButtonCaptionText(ToolButton button, int site);
// 60 x 50 on the wide toolbars, 50 x 45 elsewhere.
int ButtonWidth(ToolButton button, int site);
int ButtonHeight(ToolButton button, int site);

QString ItemCaption(MenuItem item, int site);
bool ItemVisible(MenuItem item, int site);

} // namespace ToolbarLayout
