/*
 * Builds the member's own record panel and fills it from the fields of one reply body. The
 * constructor creates the labels once and hides what the edition lacks; ShowMyInfo then overwrites
 * their texts on each reply. It also writes the member's type, chat value and class into the
 * shared TMyInfo, so other code holding that record sees the new values. The static helpers turn
 * numbers and dates into texts and pictures without touching the panel.
 */
#include "MyInfoPanel.h"

#include "Catalogue.h"
#include "Fields.h"
#include "LobbyIcons.h"
#include "records/AvatarCodes.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/AvatarPictures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PointlessSite = 11;

QString RecordText(qint64 wins, qint64 draws, qint64 losses)
{
    // The order of the arguments is wins, draws, losses, and the catalogue text depends on it.
    return MessageText(1478,
                       {QString::number(wins), QString::number(draws), QString::number(losses)});
}

// Adds a caption and an empty value label as one row and returns the value label. Caption 0 means
// there is no catalogue text, and the fixed "RP :" is used instead. The form must already belong
// to a widget, because that widget becomes the parent of both labels.
QLabel* AddRow(QFormLayout* form, const char* name, int caption)
{
    auto* label = new QLabel(form->parentWidget());
    label->setObjectName(QLatin1String(name));
    // Long records and captions wrap inside the lobby's narrow column.
    label->setWordWrap(true);
    auto* text =
        new QLabel(caption ? MessageText(caption) : QStringLiteral("RP :"), form->parentWidget());
    text->setWordWrap(true);
    form->addRow(text, label);
    return label;
}

} // namespace

MyInfoPanel::MyInfoPanel(TMyInfo& me, const LobbyEdition& edition, QWidget* parent)
    : QWidget(parent), m_me(me), m_edition(edition)
{
    setObjectName(QStringLiteral("pnlMenuUser"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    // Nested before any row is added: until then the form has no parent widget, and AddRow would
    // create its labels without a parent.
    layout->addLayout(top);
    imgAbata = new QLabel(this);
    imgAbata->setObjectName(QStringLiteral("imgAbata"));
    top->addRow(imgAbata);
    edID = AddRow(top, "edID", 1630);
    edGrade = AddRow(top, "edGrade", 1631);
    ed10 = AddRow(top, "ed10", 0);
    edPoint = AddRow(top, "edPoint", 1819);
    imgPoint = new QLabel(this);
    imgPoint->setObjectName(QStringLiteral("imgPoint"));
    top->addRow(imgPoint);
    edLastDate = AddRow(top, "edLastDate", 1633);

    auto* total = new QGroupBox(MessageText(1638), this);
    auto* totalLayout = new QVBoxLayout(total);
    edTotal = new QLabel(total);
    edTotal->setObjectName(QStringLiteral("edTotal"));
    edTotal->setWordWrap(true);
    totalLayout->addWidget(edTotal);
    layout->addWidget(total);

    auto* current = new QGroupBox(MessageText(1534), this);
    auto* form = new QFormLayout(current);
    ed2 = AddRow(form, "ed2", 1634);
    ed1 = AddRow(form, "ed1", 1635);
    ed3 = AddRow(form, "ed3", 1636);
    ed4 = AddRow(form, "ed4", 1637);
    layout->addWidget(current);

    fbtnClearRanking = new QPushButton(MessageText(1892), this);
    fbtnClearRanking->setObjectName(QStringLiteral("fbtnClearRanking"));
    layout->addWidget(fbtnClearRanking);
    layout->addStretch();

    if (!m_edition.points) {
        edPoint->setVisible(false);
        imgPoint->setVisible(false);
        // Hiding the field leaves its caption standing in the form, so the caption is hidden
        // separately.
        if (QWidget* label = top->labelForField(edPoint))
            label->setVisible(false);
    }
    if (!m_edition.clearRankingButton)
        fbtnClearRanking->setVisible(false);
}

void MyInfoPanel::ShowMyInfo(const QString& body, const QDate& today)
{
    const auto field = [&](int n) { return GetField(body, n); };
    const auto number = [&](int n) { return GetField(body, n).toLongLong(); };
    // The member record is updated before the labels, as GetDisplayName and the rest of the panel
    // work on the same reply.
    m_me.MemberType = GetFieldInt(body, 6);
    m_me.ChatValue = GetFieldInt(body, 7);
    m_me.MemberClass = field(11);

    edID->setText(GetDisplayName(m_me.DisplayKey, field(2), field(3), field(9)));
    edGrade->setText(GetGradeText(GetFieldInt(body, 5)));
    edPoint->setText(m_edition.points ? FormatThousands(number(13)) : QStringLiteral("0"));
    ed1->setText(RecordText(number(14), number(15), number(16)));
    ed2->setText(RecordText(number(17), number(18), number(19)));
    ed3->setText(RecordText(number(20), number(21), number(22)));
    // The sum of the three records above, column by column: 3-0-1, 2-1-2 and 0-0-4 give 5-1-7.
    ed4->setText(RecordText(number(14) + number(17) + number(20),
                            number(15) + number(18) + number(21),
                            number(16) + number(19) + number(22)));
    ed10->setText(field(26) + QStringLiteral(" RP"));

    // The rate is taken from fields 23 and 25 alone; field 24 is shown but does not count in it.
    edTotal->setText(
        MessageText(1477, {field(23), field(24), field(25), WinRate(number(23), number(25))}));

    edLastDate->setText(field(31).isEmpty() ? QString() : ExpiryText(field(31), today));

    // Text that is no number reads as 0 and so passes this test. When PointImage finds no tier,
    // its -1 is still drawn, as a plain white picture that replaces the old icon.
    if (number(13) >= 0) {
        pointImage = PointImage(number(13), m_edition.site);
        imgPoint->setPixmap(PointPicture(pointImage));
    }

    const int code = GetFieldInt(body, 32);
    const QString avatar = AvatarCodes::PictureName(code);
    if (!avatar.isEmpty()) {
        avatarName = avatar;
        imgAbata->setPixmap(AvatarPictures::Picture(code, QSize(72, 72)));
    }
}

QString MyInfoPanel::WinRate(qint64 wins, qint64 losses)
{
    // Keeps the division below from dividing by zero. The plain "0" appears just for this case: 0
    // wins and 4 losses give "0.0", and 5 wins and 5 losses give "50.0".
    if (wins == 0 && losses == 0)
        return QStringLiteral("0");
    // Tenths cut off in whole numbers, so 2 of 3 shows 66.6, not 66.7.
    const qint64 tenths = wins * 1000 / (wins + losses);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

int MyInfoPanel::PointImage(qint64 points, int site)
{
    // On this site the image does not depend on the points.
    if (site == PointlessSite)
        return 43;
    const int tier = GetPointTier(points);
    // The icons lie in two separate runs of the image list: tiers 1 to 11 give 15 to 25, and tiers
    // 12 to 15 give 32 to 35.
    if (tier >= 1 && tier <= 11)
        return 14 + tier;
    if (tier >= 12 && tier <= 15)
        return 20 + tier;
    return -1;
}

QPixmap MyInfoPanel::PointPicture(int image)
{
    QPixmap picture(LobbyIcons::kIconSize, LobbyIcons::kIconSize + 1);
    // A new pixmap has undefined contents, so it must be filled before the icon is drawn; this
    // also keeps the extra top row white.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 1, LobbyIcons::SmallIcon(image));
    return picture;
}

QString MyInfoPanel::ExpiryText(const QString& field, const QDate& today)
{
    // The date text is cut from the field by position and shown even if it is no real date, in
    // which case the days are 0. For "20240310" seen on 1 March 2024 the days are 9; an expiry in
    // the past gives a negative number.
    const QString date = MessageText(1618, {field.mid(0, 4), field.mid(4, 2), field.mid(6, 2)});
    const QDate expiry = QDate::fromString(field.left(8), QStringLiteral("yyyyMMdd"));
    return MessageText(1619, {date, QString::number(expiry.isValid() ? today.daysTo(expiry) : 0)});
}
