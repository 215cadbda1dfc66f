#pragma once

#include <QString>

struct TGroupInfo;

// What the user information window shows of a member's profile, the reply
// (7,2), and which of its tabs, boxes and buttons the edition and the
// member's own id give it.
struct UserProfileView
{
    QString id;
    QString shownName;
    QString name;
    QString grade;
    QString typeCode; // member type, '-', second code
    QString country;
    QString belonging;
    QString points;      // edPoint
    QString pointsLabel; // stPoint
    QString password;
    QString mail;
    QString idNumber1;
    QString idNumber2;
    QString postCode;
    QString telephone;
    QString telephone2;
    QString address;
    int avatarCode = 0;

    bool recordTab = true;
    bool ownInfoTab = false;
    bool streakTab = false;
    // The name, identity-number and second-telephone boxes.
    bool personalShown = false;
    bool typeCodeShown = false;
    bool contactsEditable = false;
    bool disconnectShown = false;
    bool changeShown = true;
    bool pointsShown = true;
    // The streak tab's total and latest-run boxes are shown; false leaves them.
    bool streakBoxesShown = false;
    // The main image list's point-class mark, -1 for none; hidden for negative points.
    bool pointMarkShown = true;
    int pointImage = -1;
};

// The profile as the window shows it on a site to the member ownId; groups
// names the clubs.
UserProfileView ReadUserProfile(const QString& ownKey, const QString& body, int site,
                                const QString& ownId, const TGroupInfo& groups);
