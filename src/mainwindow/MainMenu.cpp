/*
 * Builds a window's menu bar and three pop-up menus from tables of Item rows, and returns a
 * MainMenu whose fields point at the actions it created. AddMenu makes one QMenu per table,
 * parented to the window, and passes each row to AddItem. AddItem creates the action, makes Check
 * and Radio rows checkable, adds Radio rows to the menu's single exclusive group, and writes the
 * action into the MainMenu field named by the row's pointer-to-member. BuildMainMenu puts File,
 * Options and Help on the bar in the order it calls addMenu, and keeps the three pop-ups only as
 * fields.
 */
#include "mainwindow/MainMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>

namespace tw {

namespace {

    // Command is a plain item, Check and Radio are checkable, Radio also joins the menu's
    // exclusive group, and Separator draws a line with no caption.
    enum class Kind { Command, Check, Radio, Separator };

    // One row of a menu table; rows given with three fields keep the default kind Command.
    struct Item {
        // The MainMenu field that receives the action, or nullptr for rows that need no field,
        // such as separators.
        QAction* MainMenu::*member;
        // Becomes the objectName; a separator row may leave it null and then stays unnamed.
        const char* name;
        // Source text for QCoreApplication::translate under the "MainMenu" context; the tables
        // mark it with QT_TRANSLATE_NOOP so translation tools collect it, and it is translated
        // here at run time; "&" marks the mnemonic.
        const char* caption;
        Kind kind = Kind::Command;
    };

    // Adds one row to menu and returns its action; group may be null, and then a Radio row is
    // checkable but not exclusive with any other.
    QAction* AddItem(MainMenu& result, QMenu& menu, const Item& item, QActionGroup* group)
    {
        // Separators return early: they are neither disabled nor stored in MainMenu, even if a
        // member were given.
        if (item.kind == Kind::Separator) {
            QAction* separator = menu.addSeparator();
            if (item.name)
                separator->setObjectName(QString::fromLatin1(item.name));
            return separator;
        }
        // The context must match the one in QT_TRANSLATE_NOOP, or the lookup finds nothing and the
        // source text is shown.
        QAction* action = menu.addAction(QCoreApplication::translate("MainMenu", item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // A row that nothing enables later stays greyed out for the whole session.
        action->setEnabled(false);
        if (item.kind != Kind::Command)
            action->setCheckable(true);
        // The direct calls from BuildMainMenu pass a null group, so only Radio rows that come
        // through AddMenu are exclusive.
        if (item.kind == Kind::Radio && group)
            group->addAction(action);
        // Writes through the pointer-to-member into result; two rows naming the same field would
        // leave only the later action there.
        if (item.member)
            result.*item.member = action;
        return action;
    }

    // Returns the menu without attaching it; the caller adds it to the bar or a parent menu, or
    // keeps it as a pop-up.
    QMenu* AddMenu(
        MainMenu& result, QWidget& owner, const char* name, const char* caption, std::initializer_list<Item> items)
    {
        // Parented to owner, so the window deletes the menu and the actions it holds.
        auto* menu = new QMenu(QCoreApplication::translate("MainMenu", caption), &owner);
        menu->setObjectName(QString::fromLatin1(name));
        // A menu has at most one group, and every Radio row of that menu joins it. In mnuTrans,
        // for example, the five rows share one group, so checking mnuTP2 unchecks whichever other
        // row was checked.
        QActionGroup* group = nullptr;
        for (const Item& item : items) {
            // The group is made lazily, so a menu with no Radio rows gets none; it is parented to
            // the menu.
            if (item.kind == Kind::Radio && !group) {
                group = new QActionGroup(menu);
                group->setExclusive(true);
            }
            AddItem(result, *menu, item, group);
        }
        return menu;
    }

} // namespace

// Each call adds a new set of menus to the window's existing bar, so calling it twice for one
// window shows every menu twice.
MainMenu BuildMainMenu(QMainWindow& window)
{
    MainMenu menu;
    QMenuBar* bar = window.menuBar();
    // Shorthand that keeps the separator rows short.
    constexpr auto Sep = Kind::Separator;

    // File goes on the bar as soon as it is built, so it comes first.
    bar->addMenu(AddMenu(menu, window, "mnuFile", QT_TRANSLATE_NOOP("MainMenu", "&File"),
        {
            { &MainMenu::mnuPNew, "mnuPNew", QT_TRANSLATE_NOOP("MainMenu", "&New Color Palette") },
            { &MainMenu::mnuPD, "mnuPD", QT_TRANSLATE_NOOP("MainMenu", "Open &Default Color Palette") },
            { &MainMenu::mnuPO, "mnuPO", QT_TRANSLATE_NOOP("MainMenu", "Open &Color Palette...") },
            { &MainMenu::mnuPS, "mnuPS", QT_TRANSLATE_NOOP("MainMenu", "Save C&olor Palette As...") },
            { &MainMenu::mnuPI, "mnuPI", QT_TRANSLATE_NOOP("MainMenu", "&Import Palette...") },
            { &MainMenu::mnuPE, "mnuPE", QT_TRANSLATE_NOOP("MainMenu", "&Export Palette...") },
            { nullptr, "mnuLine6", nullptr, Sep },
            { &MainMenu::mnuOpen1, "mnuOpen1", QT_TRANSLATE_NOOP("MainMenu", "&Open Color As Color #1...") },
            { &MainMenu::mnuOpen2, "mnuOpen2", QT_TRANSLATE_NOOP("MainMenu", "O&pen Color As Color #2...") },
            { &MainMenu::mnuSave1, "mnuSave1", QT_TRANSLATE_NOOP("MainMenu", "&Save Color #1 As...") },
            { &MainMenu::mnuSave2, "mnuSave2", QT_TRANSLATE_NOOP("MainMenu", "S&ave Color #2 As...") },
            { nullptr, "mnuline5", nullptr, Sep },
            { &MainMenu::mnuHistory, "mnuHistory", QT_TRANSLATE_NOOP("MainMenu", "Color &History...") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuHTML, "mnuHTML", QT_TRANSLATE_NOOP("MainMenu", "&HTML Stylesheet Editor...") },
            { &MainMenu::mnuTemplates, "mnuTemplates", QT_TRANSLATE_NOOP("MainMenu", "&Templates...") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuExitMin, "mnuExitMin", QT_TRANSLATE_NOOP("MainMenu", "&Minimize to System Tray") },
            { &MainMenu::mnuExit, "mnuExit", QT_TRANSLATE_NOOP("MainMenu", "E&xit") },
        }));

    // Options starts empty and is filled step by step, because it mixes submenus, separators and
    // single rows that one table cannot hold; it joins the bar only after it is full.
    QMenu* options = AddMenu(menu, window, "mnuOpts", QT_TRANSLATE_NOOP("MainMenu", "&Options"), {});
    // Visible Color Code Values is built whole and then becomes the first entry of Options.
    QMenu* codes = AddMenu(menu, window, "mnuVCodes", QT_TRANSLATE_NOOP("MainMenu", "&Visible Color Code Values"),
        {
            { &MainMenu::mnuVCode0, "mnuVCode0", QT_TRANSLATE_NOOP("MainMenu", "Show &All") },
            { &MainMenu::mnuVCode1, "mnuVCode1", QT_TRANSLATE_NOOP("MainMenu", "Show &None") },
            { nullptr, "mnuVCode2", nullptr, Sep },
            { &MainMenu::mnuVCode3, "mnuVCode3", QT_TRANSLATE_NOOP("MainMenu", "&RGB"), Kind::Check },
            { &MainMenu::mnuVCode4, "mnuVCode4", QT_TRANSLATE_NOOP("MainMenu", "H&SL"), Kind::Check },
            { &MainMenu::mnuVCode5, "mnuVCode5", QT_TRANSLATE_NOOP("MainMenu", "&C++ Hex"), Kind::Check },
            { &MainMenu::mnuVCode6, "mnuVCode6", QT_TRANSLATE_NOOP("MainMenu", "&Delphi Hex"), Kind::Check },
            { &MainMenu::mnuVCode7, "mnuVCode7", QT_TRANSLATE_NOOP("MainMenu", "&HTML Hex"), Kind::Check },
            { &MainMenu::mnuVCode8, "mnuVCode8", QT_TRANSLATE_NOOP("MainMenu", "&VB Hex"), Kind::Check },
        });
    // This separator is appended after the table, so it stands between the VB Hex row and the CSS
    // submenu.
    codes->addSeparator()->setObjectName(QStringLiteral("mnuVCode9"));
    // The CSS rows are Check items, so no group is made and any number of them may be checked.
    codes->addMenu(AddMenu(menu, window, "mnuVCss", QT_TRANSLATE_NOOP("MainMenu", "CSS N&otations"),
        {
            { &MainMenu::mnuVCss0, "mnuVCss0", QT_TRANSLATE_NOOP("MainMenu", "&hex"), Kind::Check },
            { &MainMenu::mnuVCss1, "mnuVCss1", QT_TRANSLATE_NOOP("MainMenu", "&rgb()"), Kind::Check },
            { &MainMenu::mnuVCss2, "mnuVCss2", QT_TRANSLATE_NOOP("MainMenu", "hs&l()"), Kind::Check },
            { &MainMenu::mnuVCss3, "mnuVCss3", QT_TRANSLATE_NOOP("MainMenu", "h&wb()"), Kind::Check },
            { &MainMenu::mnuVCss4, "mnuVCss4", QT_TRANSLATE_NOOP("MainMenu", "l&ab()"), Kind::Check },
            { &MainMenu::mnuVCss5, "mnuVCss5", QT_TRANSLATE_NOOP("MainMenu", "l&ch()"), Kind::Check },
            { &MainMenu::mnuVCss6, "mnuVCss6", QT_TRANSLATE_NOOP("MainMenu", "&oklab()"), Kind::Check },
            { &MainMenu::mnuVCss7, "mnuVCss7", QT_TRANSLATE_NOOP("MainMenu", "o&klch()"), Kind::Check },
            { &MainMenu::mnuVCss8, "mnuVCss8", QT_TRANSLATE_NOOP("MainMenu", "color(&display-p3)"), Kind::Check },
            { &MainMenu::mnuVCss9, "mnuVCss9", QT_TRANSLATE_NOOP("MainMenu", "color(&srgb)"), Kind::Check },
        }));
    // Names the submenu's entry in Options separately from the submenu itself (mnuVCodes), so each
    // can be found by its objectName.
    codes->menuAction()->setObjectName(QStringLiteral("mnuVCodesAction"));
    options->addMenu(codes);
    options->addSeparator();
    // Single rows go straight to AddItem with a null group; as Check items they need none.
    AddItem(menu, *options,
        { &MainMenu::mnuStick, "mnuStick", QT_TRANSLATE_NOOP("MainMenu", "&Stick Color Boxes Together"), Kind::Check },
        nullptr);
    options->addSeparator();
    AddItem(menu, *options,
        { &MainMenu::mnuTop, "mnuTop", QT_TRANSLATE_NOOP("MainMenu", "Always on &Top"), Kind::Check }, nullptr);
    AddItem(menu, *options,
        { &MainMenu::mnuHide, "mnuHide", QT_TRANSLATE_NOOP("MainMenu", "&Compact Mode"), Kind::Check }, nullptr);
    // Each Radio submenu (Transparent, Window Color Scheme, Pick Average, Color Management,
    // Simulate) gets its own group, so each keeps exactly one choice apart from the others.
    options->addMenu(AddMenu(menu, window, "mnuTrans", QT_TRANSLATE_NOOP("MainMenu", "&Transparent"),
        {
            { &MainMenu::mnuTP0, "mnuTP0", QT_TRANSLATE_NOOP("MainMenu", "&Very High Transparency"), Kind::Radio },
            { &MainMenu::mnuTP1, "mnuTP1", QT_TRANSLATE_NOOP("MainMenu", "&High Transparency"), Kind::Radio },
            { &MainMenu::mnuTP2, "mnuTP2", QT_TRANSLATE_NOOP("MainMenu", "&Medium Transparency"), Kind::Radio },
            { &MainMenu::mnuTP3, "mnuTP3", QT_TRANSLATE_NOOP("MainMenu", "&Low Transparency"), Kind::Radio },
            { &MainMenu::mnuTP4, "mnuTP4", QT_TRANSLATE_NOOP("MainMenu", "&No Transparency"), Kind::Radio },
        }));
    options->addMenu(AddMenu(menu, window, "mnuSchemeA", QT_TRANSLATE_NOOP("MainMenu", "Window Color &Scheme"),
        {
            { &MainMenu::mnuScheme0, "mnuScheme0", QT_TRANSLATE_NOOP("MainMenu", "&Default"), Kind::Radio },
            { &MainMenu::mnuScheme1, "mnuScheme1", QT_TRANSLATE_NOOP("MainMenu", "&Mystic Night"), Kind::Radio },
            { &MainMenu::mnuScheme2, "mnuScheme2", QT_TRANSLATE_NOOP("MainMenu", "Sea Breeze &Blue"), Kind::Radio },
            { &MainMenu::mnuScheme3, "mnuScheme3", QT_TRANSLATE_NOOP("MainMenu", "Forest &Green"), Kind::Radio },
            { &MainMenu::mnuScheme4, "mnuScheme4", QT_TRANSLATE_NOOP("MainMenu", "&Purple Haze"), Kind::Radio },
            { &MainMenu::mnuScheme5, "mnuScheme5", QT_TRANSLATE_NOOP("MainMenu", "Dusty &Rose"), Kind::Radio },
        }));
    options->addSeparator();
    AddItem(menu, *options,
        { &MainMenu::mnuFreeze, "mnuFreeze", QT_TRANSLATE_NOOP("MainMenu", "&Freeze Screen While Picking"),
            Kind::Check },
        nullptr);
    // Four rows, mnuAvg0 to mnuAvg3, in the order 1, 3, 5 and 9 pixels.
    options->addMenu(AddMenu(menu, window, "mnuAvg", QT_TRANSLATE_NOOP("MainMenu", "Pick &Average"),
        {
            { &MainMenu::mnuAvg0, "mnuAvg0", QT_TRANSLATE_NOOP("MainMenu", "&1 x 1 Pixel"), Kind::Radio },
            { &MainMenu::mnuAvg1, "mnuAvg1", QT_TRANSLATE_NOOP("MainMenu", "&3 x 3 Pixels"), Kind::Radio },
            { &MainMenu::mnuAvg2, "mnuAvg2", QT_TRANSLATE_NOOP("MainMenu", "&5 x 5 Pixels"), Kind::Radio },
            { &MainMenu::mnuAvg3, "mnuAvg3", QT_TRANSLATE_NOOP("MainMenu", "&9 x 9 Pixels"), Kind::Radio },
        }));
    // Two exclusive rows: convert picks to sRGB, or show the display's values.
    options->addMenu(AddMenu(menu, window, "mnuCM", QT_TRANSLATE_NOOP("MainMenu", "Color &Management"),
        {
            { &MainMenu::mnuCM0, "mnuCM0", QT_TRANSLATE_NOOP("MainMenu", "&Convert Picks to sRGB"), Kind::Radio },
            { &MainMenu::mnuCM1, "mnuCM1", QT_TRANSLATE_NOOP("MainMenu", "&Display Values"), Kind::Radio },
        }));
    // Five exclusive vision modes, mnuSim0 (normal) to mnuSim4.
    options->addMenu(AddMenu(menu, window, "mnuSim", QT_TRANSLATE_NOOP("MainMenu", "&Simulate in Magnifier"),
        {
            { &MainMenu::mnuSim0, "mnuSim0", QT_TRANSLATE_NOOP("MainMenu", "&Normal Vision"), Kind::Radio },
            { &MainMenu::mnuSim1, "mnuSim1", QT_TRANSLATE_NOOP("MainMenu", "&Protanopia"), Kind::Radio },
            { &MainMenu::mnuSim2, "mnuSim2", QT_TRANSLATE_NOOP("MainMenu", "&Deuteranopia"), Kind::Radio },
            { &MainMenu::mnuSim3, "mnuSim3", QT_TRANSLATE_NOOP("MainMenu", "&Tritanopia"), Kind::Radio },
            { &MainMenu::mnuSim4, "mnuSim4", QT_TRANSLATE_NOOP("MainMenu", "&Achromatopsia"), Kind::Radio },
        }));
    options->addSeparator();
    AddItem(menu, *options,
        { &MainMenu::mnuNotify, "mnuNotify", QT_TRANSLATE_NOOP("MainMenu", "&Notify Me When Auto-Correcting Code"),
            Kind::Check },
        nullptr);
    AddItem(menu, *options,
        { &MainMenu::mnuHigh, "mnuHigh", QT_TRANSLATE_NOOP("MainMenu", "Auto &Highlight Code"), Kind::Check }, nullptr);
    // Added after File and before Help, which sets its place on the bar.
    bar->addMenu(options);

    // Help is added last, so it ends up rightmost; its unnamed separators carry no objectName.
    bar->addMenu(AddMenu(menu, window, "mnuHelp", QT_TRANSLATE_NOOP("MainMenu", "&Help"),
        {
            { &MainMenu::mnuTips, "mnuTips", QT_TRANSLATE_NOOP("MainMenu", "Help &Topics...") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuCheck, "mnuCheck", QT_TRANSLATE_NOOP("MainMenu", "Check for &Updates...") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuAbout, "mnuAbout", QT_TRANSLATE_NOOP("MainMenu", "&About...") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuUninstall, "mnuUninstall",
                QT_TRANSLATE_NOOP("MainMenu", "&Uninstall Tintwise Color Picker...") },
        }));

    // Pop-up menus: owned by the window, never on the menu bar.
    menu.mnuMenu = AddMenu(menu, window, "mnuMenu", QT_TRANSLATE_NOOP("MainMenu", "Menu"),
        {
            { &MainMenu::mnuSet, "mnuSet", QT_TRANSLATE_NOOP("MainMenu", "Set as Color #2") },
            { nullptr, nullptr, nullptr, Sep },
            { &MainMenu::mnuMALink, "mnuMALink", QT_TRANSLATE_NOOP("MainMenu", "Set as &Active Link") },
            { &MainMenu::mnuMBG, "mnuMBG", QT_TRANSLATE_NOOP("MainMenu", "Set as &Background") },
            { &MainMenu::mnuMLink, "mnuMLink", QT_TRANSLATE_NOOP("MainMenu", "Set as &Link") },
            { &MainMenu::mnuMText, "mnuMText", QT_TRANSLATE_NOOP("MainMenu", "Set as &Text") },
            { &MainMenu::mnuMVLink, "mnuMVLink", QT_TRANSLATE_NOOP("MainMenu", "Set as &Visited Link") },
        });
    // The tray's pop-up; its separators are named so they can be found by name, which the unnamed
    // separators of the Menu pop-up cannot.
    menu.mnuPop = AddMenu(menu, window, "mnuPop", QT_TRANSLATE_NOOP("MainMenu", "Pop"),
        {
            { &MainMenu::mnuPOpen, "mnuPOpen", QT_TRANSLATE_NOOP("MainMenu", "&Open") },
            { nullptr, "mnuPLine1", nullptr, Sep },
            { &MainMenu::mnuPMini, "mnuPMini", QT_TRANSLATE_NOOP("MainMenu", "Mini Color &Picker") },
            { nullptr, "mnuPLine2", nullptr, Sep },
            { &MainMenu::mnuPExit, "mnuPExit", QT_TRANSLATE_NOOP("MainMenu", "E&xit") },
        });
    // The palette's edit pop-up; like the other two, it is parented to the window but never
    // attached to the bar.
    menu.mnuEP = AddMenu(menu, window, "mnuEP", QT_TRANSLATE_NOOP("MainMenu", "Edit Pal"),
        {
            { &MainMenu::mnuEP1, "mnuEP1", QT_TRANSLATE_NOOP("MainMenu", "Add Color #&1") },
            { &MainMenu::mnuEP2, "mnuEP2", QT_TRANSLATE_NOOP("MainMenu", "Add Color #&2") },
            { nullptr, "mnuEPLine", nullptr, Sep },
            { &MainMenu::mnuEPDel, "mnuEPDel", QT_TRANSLATE_NOOP("MainMenu", "&Delete") },
        });
    // Returned by value; the struct holds only pointers, and the menus and actions stay owned by
    // the window.
    return menu;
}

} // namespace tw
