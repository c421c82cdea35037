/*
 * Keeps three buttons at the right of the status bar in step with the stored state: accounts that
 * need attention, sync conflicts and filter rules. Repository and state signals call the refresh
 * methods, which recount from the stores each time, so no counts are kept here. The first two
 * pills are hidden while their count is zero; the filters pill stays visible and carries a menu
 * that is rebuilt on every rule change. Clicks go out through the Actions callbacks, except for
 * rule switching and the manage dialog, which are handled here.
 */
#include "ui/window/StatusPills.h"

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "app/FirstFrameQueue.h"
#include "app/Platform.h"
#include "app/SyncOrchestrator.h"
#include "model/Account.h"
#include "model/FilterRule.h"
#include "model/ShownText.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/AccountRepository.h"
#include "storage/FilterRuleRepository.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/ManageFiltersDialog.h"

#include <QDebug>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// These code points lie in Unicode's private use area, so they show the intended pictures only in
// the icon font that draws them.
constexpr char16_t kWarningGlyph = 0xE002;
constexpr char16_t kFilterGlyph = 0xE152;
constexpr char16_t kSyncProblemGlyph = 0xE629;
constexpr int kGlyphSize = 14;
// The same colour as the #F59E0B in kAmberPillStyle: this one paints the icon and that one the
// text, so change both together.
const QColor kAmber(0xF5, 0x9E, 0x0B);
// What the configuration sync stores when a provider sign-in has lapsed.
const QString kSignInRequired = QStringLiteral("Sign in required");
const QString kAmberPillStyle = QStringLiteral("QToolButton { color: #F59E0B; font-weight: 600; }");

QToolButton* makePill(QStatusBar* bar)
{
    auto* pill = new QToolButton(bar);
    pill->setAutoRaise(true);
    pill->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pill->setCursor(Qt::PointingHandCursor);
    return pill;
}

bool isPasswordAccount(const QString& type)
{
    return type == QLatin1String(AccountType::CalDAV) || type == QLatin1String(AccountType::ICloud)
        || type == QLatin1String(AccountType::Zoho);
}

// The second comparison uses the text in the current language, so an older row written under
// another language does not match.
bool isPasswordMissing(const QString& error)
{
    // Stored untranslated; rows from before then carry the translated text.
    return error == QLatin1String(SyncOrchestrator::kPasswordMissing)
        || error == SyncOrchestrator::passwordMissingText();
}

} // namespace

// The status bar is the QObject parent, so this object and its pills go away with the bar.
// Permanent widgets are laid out in the order added: account, conflicts, filters.
StatusPills::StatusPills(AppState* state, QStatusBar* bar, Actions actions, QWidget* dialogParent)
    : QObject(bar), m_state(state), m_actions(std::move(actions)), m_dialogParent(dialogParent)
{
    m_accountPill = makePill(bar);
    m_accountPill->setObjectName(QStringLiteral("accountPill"));
    m_accountPill->setIcon(Theme::iconFromGlyph(kWarningGlyph, kGlyphSize, kAmber));
    m_accountPill->hide();
    connect(m_accountPill, &QToolButton::clicked, this, [this] {
        // The callbacks may be left empty, and calling an empty std::function would throw, so each
        // is tested first.
        if (m_actions.openAccounts)
            m_actions.openAccounts();
        // Counted again on return because the result depends on stored sign-ins as well as on the
        // account rows.
        refreshAccountAttentionPill();
    });
    bar->addPermanentWidget(m_accountPill, 0);
    connect(m_state->accounts(), &AccountRepository::accountsChanged, this,
        &StatusPills::refreshAccountAttentionPill);
    // A cloud sign-in that lapsed counts while signed out.
    connect(m_state, &AppState::cloudUserChanged, this, &StatusPills::refreshAccountAttentionPill);
    // The check may read sign-ins from the desktop's keyring, which the
    // first frame does not wait for: the pill comes with the panes' data.
    FirstFrameQueue::add(this, [this] { refreshAccountAttentionPill(); });

    m_conflictsPill = makePill(bar);
    m_conflictsPill->setObjectName(QStringLiteral("conflictsPill"));
    m_conflictsPill->setIcon(Theme::iconFromGlyph(kSyncProblemGlyph, kGlyphSize, kAmber));
    m_conflictsPill->setToolTip(tr("Click to choose which version of each event to keep."));
    m_conflictsPill->hide();
    connect(m_conflictsPill, &QToolButton::clicked, this, [this] {
        if (m_actions.openConflicts)
            m_actions.openConflicts();
    });
    bar->addPermanentWidget(m_conflictsPill, 0);
    // conflicts() can be null; then there is nothing to listen to and refreshConflictsPill counts
    // zero.
    if (Sync::ConflictResolutionService* conflicts = m_state->conflicts())
        connect(conflicts, &Sync::ConflictResolutionService::conflictsChanged, this,
            &StatusPills::refreshConflictsPill);

    m_filtersPill = makePill(bar);
    m_filtersPill->setObjectName(QStringLiteral("filtersPill"));
    m_filtersPill->setPopupMode(QToolButton::InstantPopup);
    m_filtersPill->setToolTip(tr("Manage filters"));
    QToolButton* filters = m_filtersPill;
    PaletteFollower::attach(filters, [filters, bar] {
        filters->setIcon(Theme::iconFromGlyph(
            kFilterGlyph, kGlyphSize, bar->palette().color(QPalette::WindowText)));
    });
    bar->addPermanentWidget(m_filtersPill, 0);
    connect(m_state->filterRules(), &FilterRuleRepository::filterRulesChanged, this,
        &StatusPills::refreshFiltersPill);
    // A new hidden count rewrites the label only. Sending it through refreshFiltersPill would also
    // replace the menu, which may be open at that moment.
    connect(
        m_state, &AppState::filterHiddenCountChanged, this, &StatusPills::updateFiltersPillLabel);
    refreshFiltersPill();
}

// Counts the enabled accounts that need the user. A provider account counts when its last sync
// error says so or no sign-in is stored for it; a password account is judged by its last error
// alone. Disabled accounts are skipped, whatever their error.
void StatusPills::refreshAccountAttentionPill()
{
    if (!m_accountPill)
        return;
    // Opened only when an enabled provider account asks for it.
    std::unique_ptr<OrvoAccount::TokenStore> secrets;
    // A flag of its own, because create() might give null: testing the pointer would then try
    // again for every provider account.
    bool secretsOpened = false;
    int oauthAccounts = 0;
    int needAuth = 0;
    int needPassword = 0;
    for (const Account& account : m_state->accounts()->getAll()) {
        if (!account.enabled)
            continue;
        const bool google = account.type == QLatin1String(AccountType::Google);
        if (google || account.type == QLatin1String(AccountType::Microsoft)) {
            ++oauthAccounts;
            if (!secretsOpened) {
                secrets = OrvoAccount::TokenStore::create(Platform::tokenStoreAppId());
                secretsOpened = true;
            }
            // The stored error is tested first, so an account already known to have lapsed needs
            // no look at its stored sign-in. Either reason adds one, never two.
            if (account.last_sync_error == kSignInRequired
                || !AccountSecrets::hasProviderSignIn(secrets.get(), account.type, account.id))
                ++needAuth;
        } else if (isPasswordAccount(account.type) && isPasswordMissing(account.last_sync_error)) {
            ++needPassword;
        }
    }
    // The cloud sign-in adds to the same count without being one of the accounts above: one lapsed
    // provider account plus this gives 2.
    if (m_state->cloudSignInLapsed())
        ++needAuth;
    qInfo().noquote() << "[Pill] refresh: oauthAccounts=" << oauthAccounts
                      << "needAuth=" << needAuth << "needPassword=" << needPassword;

    const int total = needAuth + needPassword;
    // Text that names the remedy is used only when all affected accounts need the same one. Two
    // sign-ins and one password fall to the last branch and show a total of 3. With a total of
    // zero the old text stays, unseen, since the pill is hidden below.
    if (needAuth > 0 && needPassword == 0) {
        m_accountPill->setText(tr("%n account(s) need sign-in", nullptr, needAuth));
        m_accountPill->setToolTip(tr("Click to open Calendar Accounts and sign in."));
    } else if (needPassword > 0 && needAuth == 0) {
        m_accountPill->setText(tr("%n account(s) need password", nullptr, needPassword));
        m_accountPill->setToolTip(tr("Click to open Calendar Accounts and re-enter the password."));
    } else if (total > 0) {
        m_accountPill->setText(tr("%n account(s) need attention", nullptr, total));
        m_accountPill->setToolTip(tr("Click to open Calendar Accounts and resolve the issues."));
    }
    // Styled when first shown: a style sheet of its own (and its bold font)
    // costs the start of every window that needs no pill.
    if (total > 0 && m_accountPill->styleSheet().isEmpty())
        m_accountPill->setStyleSheet(kAmberPillStyle);
    m_accountPill->setVisible(total > 0);
}

void StatusPills::refreshConflictsPill()
{
    if (!m_conflictsPill)
        return;
    Sync::ConflictResolutionService* conflicts = m_state->conflicts();
    const int held = conflicts ? int(conflicts->conflicts().size()) : 0;
    // The text is touched only when there is something to show; at zero the pill is simply hidden.
    if (held > 0) {
        m_conflictsPill->setText(tr("%n sync conflict(s)", nullptr, held));
        if (m_conflictsPill->styleSheet().isEmpty())
            m_conflictsPill->setStyleSheet(kAmberPillStyle);
    }
    m_conflictsPill->setVisible(held > 0);
}

// Works out the label from the rules and the hidden count. With three rules, two of them enabled,
// and five events hidden it gives the 2 applied and then the 5 hidden. With rules but none enabled
// it reports 0 applied and leaves the hidden part out, even if the count has not yet dropped to
// zero.
void StatusPills::updateFiltersPillLabel()
{
    if (!m_filtersPill)
        return;
    const QList<FilterRule> rules = m_state->filterRules()->getAll();
    const int enabled = int(std::count_if(
        rules.cbegin(), rules.cend(), [](const FilterRule& rule) { return rule.enabled; }));
    if (rules.isEmpty()) {
        m_filtersPill->setText(tr("No filters"));
        return;
    }
    QString label = tr("%n filter(s) applied", nullptr, enabled);
    const int hidden = m_state->filterHiddenCount();
    if (enabled > 0 && hidden > 0)
        label += QStringLiteral(" · ") + tr("%n hidden", nullptr, hidden);
    m_filtersPill->setText(label);
}

void StatusPills::refreshFiltersPill()
{
    if (!m_filtersPill)
        return;
    m_filtersPill->show();
    updateFiltersPillLabel();
    // setMenu does not take ownership, and the old menu is a child of the pill, so without the
    // deletion below each rule change would leave another menu behind. It has to be fetched before
    // setMenu replaces it.
    QMenu* previous = m_filtersPill->menu();
    m_filtersPill->setMenu(buildFiltersMenu());
    // The old menu may be the one whose entry is being handled right now.
    if (previous)
        previous->deleteLater();
}

// Builds the menu as a snapshot of the rules: it is not updated in place, and refreshFiltersPill
// swaps in a new one when they change. With no rules it holds just the entry for adding one.
QMenu* StatusPills::buildFiltersMenu()
{
    auto* menu = new QMenu(m_filtersPill);
    FilterRuleRepository* repository = m_state->filterRules();
    const QList<FilterRule> rules = repository->getAll();
    if (!rules.isEmpty()) {
        const bool allEnabled = std::all_of(
            rules.cbegin(), rules.cend(), [](const FilterRule& rule) { return rule.enabled; });
        // Decided now: the menu is rebuilt once per rule the entry switches.
        const bool target = !allEnabled;
        // With three rules of which one is off, the entry reads "Enable all filters" and the
        // target is true. Only when every rule is on does it offer to disable them.
        menu->addAction(allEnabled ? tr("Disable all filters") : tr("Enable all filters"), this,
            [repository, target] {
                // The rules are read again at the click, and those already in the target state are
                // skipped, which saves a write and a menu rebuild for each.
                for (const FilterRule& rule : repository->getAll()) {
                    if (rule.enabled != target)
                        repository->setEnabled(rule.id, target);
                }
            });
        menu->addSeparator();
        for (const FilterRule& rule : rules) {
            QAction* entry = menu->addAction(ShownText::menu(rule.name));
            entry->setCheckable(true);
            entry->setChecked(rule.enabled);
            const QString id = rule.id;
            // Connected after setChecked, so setting the initial tick writes nothing to the
            // repository. The id is captured by value because the list that rule refers to ends
            // with this function.
            connect(entry, &QAction::toggled, this,
                [repository, id](bool checked) { repository->setEnabled(id, checked); });
        }
        menu->addSeparator();
    }
    menu->addAction(tr("Add Filter…"), this, [this] {
        if (m_actions.addFilter)
            m_actions.addFilter();
    });
    if (!rules.isEmpty()) {
        menu->addAction(tr("Manage Filters…"), this, [this] {
            // exec() keeps handling events, so changes made in the dialog can replace this menu
            // while it is open. The handler therefore relies on this object's members and not on
            // the menu.
            ManageFiltersDialog dialog(m_state, m_dialogParent);
            dialog.exec();
        });
    }
    return menu;
}
