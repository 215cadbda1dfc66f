#pragma once

#include <QString>
#include <optional>

// The search dialog's choice: by id, the teaching masters, or by English name.
struct UserSearchChoice
{
    enum Mode
    {
        ById,
        Masters,
        EnglishName
    };
    Mode mode = ById;
    QString text;
};

// The member search and its results, as the member services open them. The
// default finds nothing.
class UserSearchDialog
{
public:
    virtual ~UserSearchDialog() = default;
    // The modal search dialog; nothing when it was cancelled.
    virtual std::optional<UserSearchChoice> AskUserSearch() { return std::nullopt; }
    // Mode 1 for (1,12), 2 for (1,29); the modal result window.
    virtual void ShowSearchResults(const QString& body, int mode)
    {
        Q_UNUSED(body);
        Q_UNUSED(mode);
    }
};
