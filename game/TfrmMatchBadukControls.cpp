/*
 * Builds the match-condition form of a baduk client and loads the fixed entries of its combo
 * boxes. One method creates the widgets, places them in a single grid and wires their signals; the
 * other then fills the boxes through the pointers the first one stored, so it must run second.
 * User actions go to dedicated handlers or to changed() with a ConditionChange value naming what
 * was altered. Most connections use clicked, activated or textEdited, which setChecked(),
 * setCurrentIndex() and setText() do not emit, so code may load values into the form without
 * reporting them as user edits.
 */
#include "Catalogue.h"
#include "MatchBadukLists.h"
#include "Sites.h"
#include "TfrmMatchBaduk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace MatchBaduk;

namespace {

// Returns the same pointer with its concrete type kept, so a widget can be created, named and
// stored in its member in one expression. The name passes through fromLatin1, so it must stay
// within Latin-1.
template <typename W> W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Each widget gets a parent on creation, either the form or a group box, so Qt deletes it with
// that parent and the captions need no member. The parent also matters for radio buttons: those
// sharing a parent exclude one another, so moving one to another box changes which buttons it
// unchecks.
void TfrmMatchBaduk::buildControls()
{
    auto* grid = new QGridLayout(this);

    gbGameClass = Named(new QGroupBox(MessageText(1200), this), "gbGameClass");
    auto* classes = new QVBoxLayout(gbGameClass);
    // Slot 0 is a filler so that the index equals the button number, which starts at 1. The eight
    // texts after it must stay in button order.
    const int classTexts[kClassButtons + 1] = {0, 1201, 1202, 1203, 1204, 1595, 1596, 2020, 1598};
    for (int b = 1; b <= kClassButtons; ++b) {
        // Without pointStake, button 6 takes text 1201, the same as button 1, instead of its own
        // 1596. Only the caption differs: a click still reports ClassButton(6).
        const int text = b == 6 && !m_edition.pointStake ? 1201 : classTexts[b];
        rdoGameClass[b] = new QRadioButton(MessageText(text), gbGameClass);
        rdoGameClass[b]->setObjectName(QStringLiteral("rdoGameClass%1").arg(b));
        classes->addWidget(rdoGameClass[b]);
        // b is captured by value because the loop variable is gone by the time a click arrives.
        // The cast relies on the ClassButton values following the button numbers.
        connect(rdoGameClass[b], &QRadioButton::clicked, this,
                [this, b] { onClassClicked(ClassButton(b)); });
    }
    grid->addWidget(gbGameClass, 0, 0, 3, 1);

    gbGameSubClass = Named(new QGroupBox(this), "gbGameSubClass");
    auto* sub = new QHBoxLayout(gbGameSubClass);
    sub->addWidget(new QLabel(MessageText(1234), gbGameSubClass));
    cbxSubClass = Named(new QComboBox(gbGameSubClass), "cbxSubClass");
    lbGameSubClass4 = new QLabel(MessageText(1235), gbGameSubClass);
    cbxGameSubClass4 = Named(new QComboBox(gbGameSubClass), "cbxGameSubClass4");
    fbtnSelHandi = Named(new QPushButton(MessageText(255), gbGameSubClass), "fbtnSelHandi");
    // The element type is spelled out because the pointers are of different widget classes, and a
    // plain braced list could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxSubClass, lbGameSubClass4,
                                                      cbxGameSubClass4, fbtnSelHandi})
        sub->addWidget(w);
    grid->addWidget(gbGameSubClass, 0, 1, 1, 2);
    connect(cbxSubClass, &QComboBox::activated, this, &TfrmMatchBaduk::onSubClass);
    connect(cbxGameSubClass4, &QComboBox::activated, this,
            [this] { changed(ConditionChange::CaptureCount); });
    connect(fbtnSelHandi, &QPushButton::clicked, this, &TfrmMatchBaduk::openPlacement);

    gbxCond1 = Named(new QGroupBox(MessageText(1205), this), "gbxCond1");
    auto* type = new QGridLayout(gbxCond1);
    const int typeTexts[3] = {1206, 1207, 1208};
    for (int i = 0; i < 3; ++i) {
        rbtnType[i] = new QRadioButton(MessageText(typeTexts[i]), gbxCond1);
        // Object names count from 1 while the array and GameType count from 0: rbtnType[0] is
        // named "rbtnType1" and its click passes GameType(0).
        rbtnType[i]->setObjectName(QStringLiteral("rbtnType%1").arg(i + 1));
        type->addWidget(rbtnType[i], i, 0);
        connect(rbtnType[i], &QRadioButton::clicked, this,
                [this, i] { onGameTypeClicked(GameType(i)); });
    }
    cbxAdvPoint = Named(new QComboBox(gbxCond1), "cbxAdvPoint");
    cbxHandiCnt = Named(new QComboBox(gbxCond1), "cbxHandiCnt");
    // The two boxes sit on the rows of the radio buttons they belong to: cbxAdvPoint beside
    // rbtnType[0], cbxHandiCnt beside rbtnType[2]. The middle type has no value to pick.
    type->addWidget(cbxAdvPoint, 0, 1);
    type->addWidget(new QLabel(MessageText(1209), gbxCond1), 0, 2);
    type->addWidget(cbxHandiCnt, 2, 1);
    type->addWidget(new QLabel(MessageText(1210), gbxCond1), 2, 2);
    grid->addWidget(gbxCond1, 1, 1);
    connect(cbxAdvPoint, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });
    connect(cbxHandiCnt, &QComboBox::activated, this, &TfrmMatchBaduk::onStoneCount);

    gbxCond11 = Named(new QGroupBox(MessageText(1285), this), "gbxCond11");
    auto* komi = new QHBoxLayout(gbxCond11);
    const int komiTexts[3] = {1035, 1286, 1287};
    for (int i = 0; i < 3; ++i) {
        rbtnKomi[i] = new QRadioButton(MessageText(komiTexts[i]), gbxCond11);
        rbtnKomi[i]->setObjectName(QStringLiteral("rbtnKomi%1").arg(i + 1));
        komi->addWidget(rbtnKomi[i]);
        // Unlike the type buttons, no index is captured here. The three buttons and the komi box
        // below share one handler, which is not told by the connection which of them was used.
        connect(rbtnKomi[i], &QRadioButton::clicked, this, &TfrmMatchBaduk::onKomiGiven);
    }
    cbxKomi = Named(new QComboBox(gbxCond11), "cbxKomi");
    komi->addWidget(cbxKomi);
    komi->addWidget(new QLabel(MessageText(1288), gbxCond11));
    grid->addWidget(gbxCond11, 1, 2);
    connect(cbxKomi, &QComboBox::activated, this, &TfrmMatchBaduk::onKomiGiven);

    gbxCond2 = Named(new QGroupBox(MessageText(1211), this), "gbxCond2");
    auto* colour = new QHBoxLayout(gbxCond2);
    rbtnBlack = Named(new QRadioButton(MessageText(1212), gbxCond2), "rbtnBlack");
    rbtnWhite = Named(new QRadioButton(MessageText(1213), gbxCond2), "rbtnWhite");
    rbtnAuto = Named(new QRadioButton(MessageText(1214), gbxCond2), "rbtnAuto");
    for (QRadioButton* r : {rbtnBlack, rbtnWhite, rbtnAuto}) {
        colour->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] {
            // A click before m_ready is set is not reported as a changed condition, but the RP
            // display is refreshed either way. When both run, changed() comes first, so
            // showRPChange() works on the state it leaves behind.
            if (m_ready)
                changed(ConditionChange::Other);
            showRPChange();
        });
    }
    grid->addWidget(gbxCond2, 2, 1);

    gbxCond3 = Named(new QGroupBox(MessageText(1215), this), "gbxCond3");
    auto* rp = new QHBoxLayout(gbxCond3);
    edWRP = Named(new QLineEdit(gbxCond3), "edWRP");
    edLRP = Named(new QLineEdit(gbxCond3), "edLRP");
    rp->addWidget(new QLabel(MessageText(1216), gbxCond3));
    rp->addWidget(edWRP);
    rp->addWidget(new QLabel(MessageText(1217), gbxCond3));
    rp->addWidget(edLRP);
    for (QLineEdit* e : {edWRP, edLRP})
        e->setReadOnly(true);
    grid->addWidget(gbxCond3, 2, 2);

    gbxCond4 = Named(new QGroupBox(MessageText(1219), this), "gbxCond4");
    auto* points = new QHBoxLayout(gbxCond4);
    lbBatting = Named(new QLabel(MessageText(1220), gbxCond4), "lbBatting");
    cbxBatPoint = Named(new QComboBox(gbxCond4), "cbxBatPoint");
    lbPoint = Named(new QLabel(MessageText(1221), gbxCond4), "lbPoint");
    lbBangnae = Named(new QLabel(gbxCond4), "lbBangnae");
    // A hidden widget takes no room in its layout, so the row closes up around this label until
    // something shows it.
    lbBangnae->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lbBatting, cbxBatPoint, lbPoint, lbBangnae})
        points->addWidget(w);
    grid->addWidget(gbxCond4, 3, 1);
    connect(cbxBatPoint, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });

    gbxCond5 = Named(new QGroupBox(MessageText(1222), this), "gbxCond5");
    auto* time = new QHBoxLayout(gbxCond5);
    cbxTotalTime = Named(new QComboBox(gbxCond5), "cbxTotalTime");
    cbxRestTime = Named(new QComboBox(gbxCond5), "cbxRestTime");
    cbxRestCnt = Named(new QComboBox(gbxCond5), "cbxRestCnt");
    fbtnTimeSave = Named(new QPushButton(MessageText(1847), gbxCond5), "fbtnTimeSave");
    fbtnTimeLoad = Named(new QPushButton(MessageText(1848), gbxCond5), "fbtnTimeLoad");
    time->addWidget(new QLabel(MessageText(1223), gbxCond5));
    time->addWidget(cbxTotalTime);
    time->addWidget(new QLabel(MessageText(1224), gbxCond5));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbxRestTime, cbxRestCnt, fbtnTimeSave, fbtnTimeLoad})
        time->addWidget(w);
    grid->addWidget(gbxCond5, 3, 2);
    for (QComboBox* box : {cbxTotalTime, cbxRestTime, cbxRestCnt})
        connect(box, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });
    connect(fbtnTimeSave, &QPushButton::clicked, this, &TfrmMatchBaduk::saveTimes);
    connect(fbtnTimeLoad, &QPushButton::clicked, this, &TfrmMatchBaduk::loadTimes);

    gbxCond6 = Named(new QGroupBox(MessageText(1225), this), "gbxCond6");
    auto* recognition = new QHBoxLayout(gbxCond6);
    cbRankReco = Named(new QCheckBox(MessageText(1226), gbxCond6), "cbRankReco");
    cbxRankReco = Named(new QComboBox(gbxCond6), "cbxRankReco");
    recognition->addWidget(cbRankReco);
    recognition->addWidget(cbxRankReco);
    // The check box and its list are hidden one by one rather than through gbxCond6, so the titled
    // frame keeps its place in the grid.
    cbRankReco->hide();
    cbxRankReco->hide();
    grid->addWidget(gbxCond6, 4, 1);
    connect(cbRankReco, &QCheckBox::clicked, this, &TfrmMatchBaduk::onRankBox);
    connect(cbxRankReco, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });

    gbxCond7 = Named(new QGroupBox(MessageText(1227), this), "gbxCond7");
    auto* room = new QHBoxLayout(gbxCond7);
    edTitle = Named(new QLineEdit(gbxCond7), "edTitle");
    edPassword = Named(new QLineEdit(gbxCond7), "edPassword");
    // These limits count UTF-16 characters, not encoded bytes: a title of 40 Hangul syllables
    // fits, though it takes 120 bytes in UTF-8.
    edTitle->setMaxLength(40);
    edPassword->setMaxLength(8);
    room->addWidget(edTitle);
    room->addWidget(new QLabel(MessageText(1228), gbxCond7));
    room->addWidget(edPassword);
    grid->addWidget(gbxCond7, 4, 2);
    connect(edTitle, &QLineEdit::textEdited, this, [this] { changed(ConditionChange::Other); });
    // The password reports its own kind of change, so changed() can tell it apart from the title
    // and the other conditions.
    connect(edPassword, &QLineEdit::textEdited, this,
            [this] { changed(ConditionChange::Password); });
    // Routes the field's events through this form's eventFilter() before the field handles them.
    // Returning true there would keep an event from reaching the field.
    edPassword->installEventFilter(this);

    GroupBox2 = Named(new QGroupBox(MessageText(1229), this), "GroupBox2");
    auto* who = new QGridLayout(GroupBox2);
    edID1 = Named(new QLineEdit(GroupBox2), "edID1");
    edID11 = Named(new QLineEdit(GroupBox2), "edID11");
    edID11->hide();
    edGrade1 = Named(new QLineEdit(GroupBox2), "edGrade1");
    edPoint1 = Named(new QLineEdit(GroupBox2), "edPoint1");
    edNat1 = Named(new QLineEdit(GroupBox2), "edNat1");
    edName = Named(new QLineEdit(GroupBox2), "edName");
    imgAbata = Named(new QLabel(GroupBox2), "imgAbata");
    imgPoint = Named(new QLabel(GroupBox2), "imgPoint");
    imgPoint->setFixedSize(16, 17);
    fbtnSearch = Named(new QPushButton(MessageText(140), GroupBox2), "fbtnSearch");
    const int whoTexts[4] = {1230, 1231, 1232, 1233};
    // Must run parallel to whoTexts, since index i picks both the caption and the field and is
    // also the grid row. For example, i = 2 puts text 1232 beside edPoint1 on row 2, the row where
    // imgPoint is placed below.
    QLineEdit* whoEdits[4] = {edID1, edGrade1, edPoint1, edNat1};
    for (int i = 0; i < 4; ++i) {
        who->addWidget(new QLabel(MessageText(whoTexts[i]), GroupBox2), i, 0);
        who->addWidget(whoEdits[i], i, 1);
    }
    who->addWidget(imgPoint, 2, 3);
    who->addWidget(edName, 4, 1);
    who->addWidget(imgAbata, 0, 2, 3, 1);
    who->addWidget(fbtnSearch, 4, 2);
    // Room for an id, a grade, a point count or a country name in full.
    const int fieldWidth =
        edID1->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW")) + 12;
    // The width is ten capital W's plus 12 pixels, so it follows the font: if a W advances 11
    // pixels, each field is at least 10 * 11 + 12 = 122 wide. As a minimum, it lets the layout
    // stretch the fields but not squeeze them.
    for (QLineEdit* e : {edID1, edGrade1, edPoint1, edNat1, edName}) {
        e->setReadOnly(true);
        e->setMinimumWidth(fieldWidth);
    }
    grid->addWidget(GroupBox2, 5, 0);
    connect(fbtnSearch, &QPushButton::clicked, this, &TfrmMatchBaduk::onRecord);

    gbYenseng = Named(new QGroupBox(this), "gbYenseng");
    auto* streak = new QVBoxLayout(gbYenseng);
    stYenseng = Named(new QLabel(gbYenseng), "stYenseng");
    // QLabel normally guesses whether its text is rich text. Plain format shows angle brackets and
    // the like literally, which matters for labels whose text is set later.
    stYenseng->setTextFormat(Qt::PlainText);
    streak->addWidget(stYenseng);
    gbYenseng->hide();
    // Shares cell (5, 0) with GroupBox2. The grid does not stack widgets in turn, so code that
    // shows this box has to hide the other or the two overlap.
    grid->addWidget(gbYenseng, 5, 0);

    mmChat = Named(new QPlainTextEdit(this), "mmChat");
    mmChat->setReadOnly(true);
    edChat = Named(new QLineEdit(this), "edChat");
    auto* chat = new QVBoxLayout;
    chat->addWidget(mmChat);
    chat->addWidget(edChat);
    grid->addLayout(chat, 5, 1, 1, 2);
    connect(edChat, &QLineEdit::returnPressed, this, &TfrmMatchBaduk::onChat);

    gbGunDisp1 = Named(new QGroupBox(this), "gbGunDisp1");
    auto* battleClasses = new QVBoxLayout(gbGunDisp1);
    rdoGunGameClass1 =
        Named(new QRadioButton(QStringLiteral("베팅 승부대국"), gbGunDisp1), "rdoGunGameClass1");
    rdoGunGameClass2 =
        Named(new QRadioButton(QStringLiteral("비 베팅 승부대국"), gbGunDisp1), "rdoGunGameClass2");
    lbGundispGae = Named(new QLabel(gbGunDisp1), "lbGundispGae");
    lbGundispGae->setTextFormat(Qt::PlainText);
    for (QWidget* w :
         std::initializer_list<QWidget*>{rdoGunGameClass1, rdoGunGameClass2, lbGundispGae})
        battleClasses->addWidget(w);
    // Occupies the same cells as gbGameClass, rows 0 to 2 of column 0, so the two are alternatives
    // and should not be visible together.
    grid->addWidget(gbGunDisp1, 0, 0, 3, 1);
    for (QRadioButton* r : {rdoGunGameClass1, rdoGunGameClass2})
        connect(r, &QRadioButton::clicked, this, [this] {
            // Both buttons store the same class code, so what separates a betting game from a
            // non-betting one is which button is checked. The code is stored before changed()
            // runs, so that call already sees the new class.
            m_gameClass = GameClassCode(ClassButton::Contend);
            changed(ConditionChange::Other);
        });

    gbGunDisp2 = Named(new QGroupBox(this), "gbGunDisp2");
    auto* battleTime = new QGridLayout(gbGunDisp2);
    rdoGunGameBang1 = Named(new QRadioButton(gbGunDisp2), "rdoGunGameBang1");
    rdoGunGameBang2 = Named(new QRadioButton(gbGunDisp2), "rdoGunGameBang2");
    gbGunDisp21 = Named(new QGroupBox(gbGunDisp2), "gbGunDisp21");
    gbGunDisp22 = Named(new QGroupBox(gbGunDisp2), "gbGunDisp22");
    auto* saved = new QHBoxLayout(gbGunDisp21);
    cbxGunTime = Named(new QComboBox(gbGunDisp21), "cbxGunTime");
    cbxGunTime1 = Named(new QComboBox(gbGunDisp21), "cbxGunTime1");
    saved->addWidget(cbxGunTime);
    saved->addWidget(cbxGunTime1);
    auto* normal = new QHBoxLayout(gbGunDisp22);
    cbxGunTotalTime = Named(new QComboBox(gbGunDisp22), "cbxGunTotalTime");
    cbxGunRestTime = Named(new QComboBox(gbGunDisp22), "cbxGunRestTime");
    cbxGunRestCnt = Named(new QComboBox(gbGunDisp22), "cbxGunRestCnt");
    for (QComboBox* box : {cbxGunTotalTime, cbxGunRestTime, cbxGunRestCnt})
        normal->addWidget(box);
    StaticText2 = Named(new QLabel(gbGunDisp2), "StaticText2");
    StaticText2->setTextFormat(Qt::PlainText);
    battleTime->addWidget(rdoGunGameBang1, 0, 0);
    battleTime->addWidget(gbGunDisp21, 0, 1);
    battleTime->addWidget(rdoGunGameBang2, 1, 0);
    battleTime->addWidget(gbGunDisp22, 1, 1);
    battleTime->addWidget(StaticText2, 2, 0, 1, 2);
    // Takes the cell of gbxCond5, so the battle time settings stand in for the ordinary ones and
    // only one of the two boxes should be shown.
    grid->addWidget(gbGunDisp2, 3, 2);
    // True goes with the first row, the cbxGunTime and cbxGunTime1 pair; false goes with the
    // second row of total time, rest time and rest count. The mode is switched before the change
    // is reported.
    connect(rdoGunGameBang1, &QRadioButton::clicked, this, [this] {
        setBattleTime(true);
        changed(ConditionChange::Other);
    });
    connect(rdoGunGameBang2, &QRadioButton::clicked, this, [this] {
        setBattleTime(false);
        changed(ConditionChange::Other);
    });
    for (QComboBox* box : {cbxGunTime, cbxGunTime1, cbxGunTotalTime, cbxGunRestTime, cbxGunRestCnt})
        connect(box, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });
    gbGunDisp1->hide();
    gbGunDisp2->hide();

    auto* message = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        lbMsg[i] = new QLabel(this);
        lbMsg[i]->setObjectName(QStringLiteral("lbMsg%1").arg(i + 1));
        lbMsg[i]->setTextFormat(Qt::PlainText);
        message->addWidget(lbMsg[i]);
    }
    grid->addLayout(message, 3, 0, 2, 1);

    auto* buttons = new QHBoxLayout;
    fbtnSend = Named(new QPushButton(MessageText(317), this), "fbtnSend");
    fbtnOk = Named(new QPushButton(MessageText(318), this), "fbtnOk");
    fbtnCancel = Named(new QPushButton(MessageText(319), this), "fbtnCancel");
    for (QPushButton* b : {fbtnSend, fbtnOk, fbtnCancel}) {
        // In a dialog, Enter can press an auto-default button. Clearing the flag keeps Enter,
        // which also sends a chat line through edChat, from triggering send, accept or cancel that
        // way.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(fbtnSend, &QPushButton::clicked, this, &TfrmMatchBaduk::onSend);
    connect(fbtnOk, &QPushButton::clicked, this, &TfrmMatchBaduk::onAccept);
    connect(fbtnCancel, &QPushButton::clicked, this, &TfrmMatchBaduk::onCancel);
}

// Entry order matters throughout, because a selection is held as an index into these lists.
// Setting the starting indexes here emits no activated signal, so changed() is not called through
// the connections made in buildControls().
void TfrmMatchBaduk::fillLists()
{
    Fill(cbxAdvPoint, CountedList(910));
    Fill(cbxHandiCnt, CountedList(911));
    Fill(cbxTotalTime, CountedList(912));
    Fill(cbxRestTime, CountedList(913));
    Fill(cbxRestCnt, CountedList(914));
    Fill(cbxRankReco, CountedList(915));
    Fill(cbxSubClass, CountedList(918));
    Fill(cbxGameSubClass4, CountedList(919));
    QStringList komi;
    // Entry i holds KomiValueText(i), so the box's current index can be passed straight back to
    // that function to get the shown text.
    for (int i = 0; i < kKomiEntries; ++i)
        komi << KomiValueText(i);
    Fill(cbxKomi, komi);
    Fill(cbxGunTime, {QStringLiteral("10초"), QStringLiteral("20초"), QStringLiteral("30초"),
                      QStringLiteral("40초")});
    Fill(cbxGunTime1,
         {QStringLiteral("30초  "), QStringLiteral("1분  "), QStringLiteral("1분 30초"),
          QStringLiteral("2분  "), QStringLiteral("2분 30초"), QStringLiteral("3분  ")});
    // The defaults come after the fill because an index set on an empty combo box selects nothing.
    cbxGunTime->setCurrentIndex(kDefaultBattleBasicIndex);
    cbxGunTime1->setCurrentIndex(kDefaultBattleSavedIndex);
    // The battle boxes load the same lists, 912 to 914, as the ordinary time boxes, so an index
    // means the same time in either set.
    Fill(cbxGunTotalTime, CountedList(912));
    Fill(cbxGunRestTime, CountedList(913));
    Fill(cbxGunRestCnt, CountedList(914));
    // The notice tells players that after move 251 the chosen saved time is halved, so 2 minutes
    // would become 1. It is display text: nothing here applies the rule. The line breaks and
    // padding spaces survive because the label is set to plain text.
    StaticText2->setText(QStringLiteral("<주의> 대국종반을 빠르게 진행하기 위해\n"
                                        "    251수 이후부터는 선택된 모은시간이\n"
                                        "           절반으로 줄어듭니다.       "));
    lbGameSubClass4->hide();
    cbxGameSubClass4->hide();
    fbtnSelHandi->hide();
    // Without pointStake the player's point field and its icon are hidden but still exist, so code
    // that writes to them needs no check of the edition.
    if (!m_edition.pointStake) {
        edPoint1->hide();
        imgPoint->hide();
    }
}
