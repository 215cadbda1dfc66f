#pragma once

#include "windows/ToolbarLayout.h"

#include <QFrame>
#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class MainMenuCommands;

// The toolbar column at the main window's right edge: the edition's buttons,
// their popup menus and the logo. What the buttons do is MainMenuCommands'.
class MainToolbar : public QFrame
{
    Q_OBJECT
public:
    MainToolbar(MainMenuCommands& commands, QWidget* parent);

    // Places, shows and captions the buttons and menu items for the edition.
    void SetupSiteLayout(int site);
    // The login's switch: the member buttons and the records and club messenger items.
    void SetMemberButtonsEnabled(bool on);

    QToolButton* Button(ToolButton button) const { return m_buttons[int(button)]; }
    QAction* Item(const QString& name) const { return m_items.value(name); }
    QMenu* Popup(const QString& name) const { return m_menus.value(name); }
    QLabel* imgLogo() const { return m_imgLogo; }
    QPushButton* btnaiClose() const { return m_btnaiClose; }

    // Opens a button's menu just below its left part.
    void PopupAt(ToolButton button, QMenu* menu);

signals:
    // A double click on the panel or its logo.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* addMenu(const char* name, ToolButton button);
    QAction* addItem(QMenu* menu, const char* name, int captionText, void (MainMenuCommands::*)());
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> run);
    void buttonClicked(ToolButton button);

    MainMenuCommands& m_commands;
    QToolButton* m_buttons[ToolButtonCount] = {};
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<int, QMenu*> m_popups; // by button
    QLabel* m_imgLogo;
    QPushButton* m_btnaiClose;
};
