#pragma once

#include "model/CommunityEdition.h"
#include "services/UserSearchDialog.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

// What the member searches: a member by name, the teaching masters or, on
// the operator editions, a member by English name.
class TdlgSearchUser : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgSearchUser(QWidget* parent = nullptr);

    UserSearchChoice Choice() const;
    // Centred on the main window and modal; nothing when it was cancelled.
    static std::optional<UserSearchChoice> Ask(QWidget* mainWindow);

    QRadioButton* rbtnID = nullptr;
    QRadioButton* rbtnName = nullptr;
    QRadioButton* rbtnEng = nullptr;
    QLineEdit* edUser = nullptr;
    QPushButton* ibtnSearch = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();

    // Made only by Ask, for the running edition.
    const CommunityEdition m_edition = CommunityEdition::Current();
};
