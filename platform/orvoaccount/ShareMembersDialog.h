#pragma once

#include "platform/orvoaccount/GroupMember.h"
#include "platform/orvoaccount/ShareMember.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace OrvoAccount {

class Client;
class SharingBackend;

// The sharing window of one calendar: the people it is shared with, each
// with a way to take their access away (after a confirmation), and the
// other people of the user's group, each with a way to share it with them.
// Every change goes through the backend and ends with sharingChanged();
// both lists are then read again. Modeless; the caller decides whether it
// deletes itself on close.
class ShareMembersDialog : public QDialog
{
    Q_OBJECT

public:
    // The window's texts, supplied by the caller in its language.
    struct Strings
    {
        QString windowTitle;
        QString heading;
        QString introduction;
        QString sharedWithLabel;
        QString addPeopleLabel;
        QString notSharedYet;
        QString nobodyToAdd;
        QString everyoneHasAccess;
        QString shareButton;
        QString removeButton;
        QString closeButton;
        QString defaultRole; // sent with every share, not shown
        QString shareFailedTitle;
        QString removeFailedTitle;
        QString confirmTitle;
        QString confirmText; // %1: the person
    };

    ShareMembersDialog(Client* client, SharingBackend* backend, const QString& calendarId,
        const Strings& strings, QWidget* parent);

    // Reads both lists again; the buttons wait meanwhile.
    void reload();

Q_SIGNALS:
    // The calendar was shared with someone, or someone's access was taken away.
    void sharingChanged();

private:
    void rebuild();
    QWidget* personRow(const QString& name, const QString& detail, const QString& buttonText,
        const QString& objectName);
    void share(const GroupMember& member);
    void confirmRemoval(const ShareMember& member);
    void setBusy(bool busy);
    static void clear(QVBoxLayout* list);

    Client* m_client;
    SharingBackend* m_backend;
    QString m_calendarId;
    Strings m_strings;
    QList<ShareMember> m_members;
    QList<GroupMember> m_group;
    int m_loading = 0;
    QWidget* m_people = nullptr; // holds the rows of both lists
    QVBoxLayout* m_memberList;
    QVBoxLayout* m_groupList;
};

} // namespace OrvoAccount
