<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AccessTokenGate</name>
    <message>
        <source>Parent account missing</source>
        <translation>親アカウントがありません</translation>
    </message>
</context>
<context>
    <name>AccountFormDialog</name>
    <message>
        <source>Zoho Calendar</source>
        <translation>Zoho Calendar</translation>
    </message>
    <message>
        <source>Use your Zoho password, or an app-specific password if 2FA is enabled. Generate one at Zoho Account &gt; Security &gt; App Passwords.</source>
        <translation>Zoho のパスワードを使います。2 段階認証が有効な場合はアプリ専用パスワードを使ってください。Zoho アカウント &gt; セキュリティ &gt; アプリパスワード で作成できます。</translation>
    </message>
    <message>
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message>
        <source>iCloud requires an app-specific password. Generate one at</source>
        <translation>iCloud には App 用パスワードが必要です。作成場所:</translation>
    </message>
    <message>
        <source> &gt; Sign-In and Security &gt; App-Specific Passwords.</source>
        <translation> &gt; サインインとセキュリティ &gt; App 用パスワード</translation>
    </message>
    <message>
        <source>CalDAV</source>
        <translation>CalDAV</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google カレンダー</translation>
    </message>
    <message>
        <source>Microsoft Outlook</source>
        <translation>Microsoft Outlook</translation>
    </message>
    <message>
        <source>Orvessa</source>
        <translation>Orvessa</translation>
    </message>
    <message>
        <source>Webcal Subscription</source>
        <translation>Webcal の購読</translation>
    </message>
    <message>
        <source>Manual only</source>
        <translation>手動のみ</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>5 分ごと</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>15 分ごと</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>30 分ごと</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>1 時間ごと</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>4 時間ごと</translation>
    </message>
    <message>
        <source>Once a day</source>
        <translation>1 日 1 回</translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>%n 分ごと</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>アカウントを編集</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>サービス:</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>アカウント名</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>サーバーの URL</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>(unchanged, type to replace)</source>
        <translation>(変更なし。入力すると置き換えます)</translation>
    </message>
    <message>
        <source>App password</source>
        <translation>アプリパスワード</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Sync interval</source>
        <translation>同期の間隔</translation>
    </message>
    <message>
        <source>The password is stored in your platform&apos;s secure credential store, not in the app&apos;s database.</source>
        <translation>パスワードはアプリのデータベースではなく、システムの安全な資格情報ストアに保存されます。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Missing field</source>
        <translation>未入力の項目があります</translation>
    </message>
    <message>
        <source>Account name is required.</source>
        <translation>アカウント名を入力してください。</translation>
    </message>
    <message>
        <source>Server URL and username are required.</source>
        <translation>サーバーの URL とユーザー名を入力してください。</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>パスワードを保存できませんでした</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>アカウントを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>AccountSecrets</name>
    <message>
        <source>No secret store answered, so the password could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>シークレットストアが応答しなかったため、パスワードを保存できませんでした。デスクトップのキーリングを起動またはロック解除して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The secret store did not save the password. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>シークレットストアにパスワードが保存されませんでした。デスクトップのキーリングのロックを解除して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>No secret store answered, so the sign-in could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>シークレットストアが応答しなかったため、サインインを保存できませんでした。デスクトップのキーリングを起動またはロック解除してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The secret store did not save the sign-in. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>シークレットストアにサインインが保存されませんでした。デスクトップのキーリングのロックを解除してから、もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>AgendaEventRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>終日</translation>
    </message>
</context>
<context>
    <name>AgendaListWidget</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>今後の予定はありません</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>タスクを削除しますか?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>「%1」を削除しますか? この操作は元に戻せません。</translation>
    </message>
</context>
<context>
    <name>AgendaTaskRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>期限切れ</translation>
    </message>
</context>
<context>
    <name>AllDayStrip</name>
    <message>
        <source>all-day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>他 %1 件</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

Please check file permissions and try again.</source>
        <translation>データベースを初期化できませんでした。

データフォルダー: %1

ファイルのアクセス権を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>This calendar was written by a newer version of Orvessa Calendar; some changes may not be saved.</source>
        <translation>このカレンダーは新しいバージョンの Orvessa カレンダーで書き込まれました。一部の変更は保存されない可能性があります。</translation>
    </message>
    <message>
        <source>Later starts of Orvessa Calendar cannot reach this window: its single-instance channel is not available.</source>
        <translation>後から起動した Orvessa カレンダーはこのウィンドウに接続できません。単一インスタンス用のチャネルを利用できません。</translation>
    </message>
    <message>
        <source>Database Warning</source>
        <translation>データベースの警告</translation>
    </message>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

%2</source>
        <translation>データベースを初期化できませんでした。

データフォルダー: %1

%2</translation>
    </message>
    <message>
        <source>The calendar database is damaged (%1).

Orvessa Calendar has stopped saving changes, so that nothing more is written into the damaged file; what it has read stays on screen.

The file is %2. To restore it, quit Orvessa Calendar, move that file and the files beside it whose names begin with its name to another folder, and copy a backup of the file in its place. Without a backup, the next start makes a new, empty file, and calendars that sync with a server fill up again from it.</source>
        <translation>カレンダーのデータベースが破損しています (%1)。

破損したファイルにこれ以上書き込まないよう、Orvessa Calendar は変更の保存を停止しました。読み込み済みの内容は画面に表示されたままです。

ファイルは %2 です。復元するには、Orvessa Calendar を終了し、このファイルと、その横にある同じ名前で始まるファイルを別のフォルダーに移動して、ファイルのバックアップをその場所にコピーしてください。バックアップがない場合、次回の起動で新しい空のファイルが作成され、サーバーと同期するカレンダーはサーバーから再び取り込まれます。</translation>
    </message>
    <message>
        <source>Orvessa Calendar could not read its calendar database (%1). What is shown may be incomplete.

The file is %2.</source>
        <translation>Orvessa Calendar はカレンダーのデータベースを読み込めませんでした (%1)。表示内容が不完全な可能性があります。

ファイルは %2 です。</translation>
    </message>
</context>
<context>
    <name>CalDavCertificateDialog</name>
    <message>
        <source>Untrusted certificate</source>
        <translation>信頼されていない証明書</translation>
    </message>
    <message>
        <source>Trust this certificate?</source>
        <translation>この証明書を信頼しますか?</translation>
    </message>
    <message>
        <source>%1:%2 presented a TLS certificate that doesn&apos;t chain to a trusted root. Compare the fingerprint with your server&apos;s. Once trusted, whoever holds this certificate&apos;s private key can read and change your calendar data.</source>
        <translation>%1:%2 が提示した TLS 証明書は、信頼できるルート証明書につながっていません。フィンガープリントをサーバーのものと比べてください。信頼すると、この証明書の秘密鍵を持つ人はだれでもカレンダーのデータを読み書きできるようになります。</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(不明)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>サブジェクト</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>発行者</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>有効期間の開始</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>有効期間の終了</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Only trust this certificate if you control the server and recognize the fingerprint. Trusting a malicious certificate gives attackers full access to your calendar data.</source>
        <translation>この証明書を信頼するのは、サーバーを自分で管理していてフィンガープリントに見覚えがある場合だけにしてください。悪意のある証明書を信頼すると、攻撃者にカレンダーのデータへの完全なアクセスを与えてしまいます。</translation>
    </message>
    <message>
        <source>Trust certificate</source>
        <translation>証明書を信頼</translation>
    </message>
</context>
<context>
    <name>CalDavClient</name>
    <message>
        <source>Refused to leave the secure connection for the unencrypted address %1.</source>
        <translation>暗号化されていないアドレス %1 への切り替えを拒否し、安全な接続を維持しました。</translation>
    </message>
</context>
<context>
    <name>CalDavConnectionDialog</name>
    <message>
        <source>Add CalDAV Server</source>
        <translation>CalDAV サーバーを追加</translation>
    </message>
    <message>
        <source>Connect to a CalDAV server (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Enter the server URL or your account URL, discovery will find your calendars from there.</source>
        <translation>CalDAV サーバー (Radicale、Baikal、Nextcloud、iCloud、Fastmail、Zoho など) に接続します。サーバーの URL またはアカウントの URL を入力すると、そこからカレンダーを検出します。</translation>
    </message>
    <message>
        <source>&amp;Server URL:</source>
        <translation>サーバーの URL(&amp;S):</translation>
    </message>
    <message>
        <source>Your username or email</source>
        <translation>ユーザー名またはメールアドレス</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>ユーザー名(&amp;U):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>e.g. Work Nextcloud</source>
        <translation>例: 仕事用 Nextcloud</translation>
    </message>
    <message>
        <source>&amp;Account name:</source>
        <translation>アカウント名(&amp;A):</translation>
    </message>
    <message>
        <source>Discover Calendars</source>
        <translation>カレンダーを検出</translation>
    </message>
    <message>
        <source>Add Calendars</source>
        <translation>カレンダーを追加</translation>
    </message>
    <message>
        <source>Unencrypted connection</source>
        <translation>暗号化されていない接続</translation>
    </message>
    <message>
        <source>%1 is plain http: your password and your calendars would cross the network unencrypted, readable by anyone on the way. Use an https:// address if the server has one.

Connect anyway?</source>
        <translation>%1 は暗号化されていない http です。パスワードとカレンダーが暗号化されずにネットワークを流れ、途中のだれにでも読まれるおそれがあります。サーバーが対応していれば https:// のアドレスを使ってください。

それでも接続しますか?</translation>
    </message>
    <message>
        <source>Enter the server URL and your username first.</source>
        <translation>先にサーバーの URL とユーザー名を入力してください。</translation>
    </message>
    <message>
        <source>Not connected: the password would have been sent unencrypted.</source>
        <translation>接続しませんでした: パスワードが暗号化されずに送信されるためです。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>接続しています…</translation>
    </message>
    <message>
        <source>Found %1 calendar(s). Pick which to add.</source>
        <translation>%1 件のカレンダーが見つかりました。追加するものを選んでください。</translation>
    </message>
    <message>
        <source>Connection cancelled, certificate not trusted.</source>
        <translation>接続をキャンセルしました。証明書は信頼されていません。</translation>
    </message>
    <message>
        <source>Certificate trusted. Retrying…</source>
        <translation>証明書を信頼しました。再試行しています…</translation>
    </message>
    <message>
        <source>Discover first</source>
        <translation>先に検出してください</translation>
    </message>
    <message>
        <source>Click &quot;Discover Calendars&quot; before saving.</source>
        <translation>保存する前に「カレンダーを検出」をクリックしてください。</translation>
    </message>
    <message>
        <source>Pick at least one</source>
        <translation>1 つ以上選んでください</translation>
    </message>
    <message>
        <source>Select one or more calendars to add.</source>
        <translation>追加するカレンダーを 1 つ以上選んでください。</translation>
    </message>
    <message>
        <source>Already added</source>
        <translation>追加済み</translation>
    </message>
    <message>
        <source>This server is already added as &quot;%1&quot;. Its calendars are already available — no need to add it again.</source>
        <translation>このサーバーは「%1」としてすでに追加されています。カレンダーはもう使えるので、追加し直す必要はありません。</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>パスワードを保存できませんでした</translation>
    </message>
    <message>
        <source>CalDAV (%1)</source>
        <translation>CalDAV (%1)</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>アカウントを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>CalDavDiscovery</name>
    <message>
        <source>Enter a CalDAV URL starting with http:// or https://</source>
        <translation>http:// または https:// で始まる CalDAV の URL を入力してください</translation>
    </message>
    <message>
        <source>The server rejected the username or password.</source>
        <translation>サーバーがユーザー名またはパスワードを拒否しました。</translation>
    </message>
    <message>
        <source>Could not find a CalDAV account on that server. Check the URL.</source>
        <translation>このサーバーに CalDAV アカウントが見つかりませんでした。URL を確認してください。</translation>
    </message>
    <message>
        <source>Could not reach the server: %1</source>
        <translation>サーバーに接続できませんでした: %1</translation>
    </message>
    <message>
        <source>Lost connection during calendar-home-set discovery: %1</source>
        <translation>calendar-home-set の検出中に接続が切れました: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during home-set discovery.</source>
        <translation>home-set の検出中にサーバーが HTTP %1 を返しました。</translation>
    </message>
    <message>
        <source>Lost connection during calendar enumeration: %1</source>
        <translation>カレンダーの一覧取得中に接続が切れました: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during calendar enumeration.</source>
        <translation>カレンダーの一覧取得中にサーバーが HTTP %1 を返しました。</translation>
    </message>
    <message>
        <source>No calendars found at the discovered home set.</source>
        <translation>検出された home-set にカレンダーが見つかりませんでした。</translation>
    </message>
    <message>
        <source>%1 asked for the password, but it is not the server you entered, so the password was not sent there.</source>
        <translation>%1 がパスワードを要求しましたが、入力されたサーバーではないため、パスワードは送信されませんでした。</translation>
    </message>
</context>
<context>
    <name>CalDavSyncClient</name>
    <message>
        <source>Network error: %1</source>
        <translation>ネットワークエラー: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during ctag check</source>
        <translation>ctag の確認中にサーバーが HTTP %1 を返しました</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>サーバーが HTTP %1 を返しました</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」の予定をこのコンピューターに保存できませんでした。</translation>
    </message>
    <message>
        <source>Push error: %1</source>
        <translation>送信エラー: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing &quot;%2&quot;</source>
        <translation>「%2」の送信中にサーバーが HTTP %1 を返しました</translation>
    </message>
    <message>
        <source>The tasks of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」のタスクをこのコンピューターに保存できませんでした。</translation>
    </message>
    <message>
        <source>Task push error: %1</source>
        <translation>タスクの送信エラー: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing task &quot;%2&quot;</source>
        <translation>タスク「%2」の送信中にサーバーが HTTP %1 を返しました</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was moved to your local task list: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>「%1」をローカルのタスクリストに移動しました。このカレンダーはタスクに対応していないため、タスクのサポートをオフにしました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rejected: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>「%1」は拒否されました。このカレンダーはタスクに対応していないため、タスクのサポートをオフにしました。</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n 件の項目を同期できませんでした: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not answer as a CalDAV server (%1).</source>
        <translation>サーバーが CalDAV サーバーとして応答しませんでした (%1)。</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is gone from the server. Its events and tasks stay on this computer.</source>
        <translation>カレンダー「%1」はサーバーから削除されています。その予定とタスクはこのコンピューターに残ります。</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; as empty, so its %n event(s) stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>サーバーはカレンダー「%1」を空として返したため、%n 件の予定はこのコンピューターに残ります。意図して空にした場合は、「完全同期を強制」でこちらからも削除されます。</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not confirm that it stored &quot;%1&quot;.</source>
        <translation>サーバーは「%1」を保存したことを確認しませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; without tasks, so its %n task(s) stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>サーバーはカレンダー「%1」をタスクなしとして返したため、%n 件のタスクはこのコンピューターに残ります。意図して削除した場合は、「完全同期を強制」でこちらからも削除されます。</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」をこのコンピューターに保存できませんでした。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on the server twice; only one copy is shown here.</source>
        <translation>「%1」はサーバーに2つあります。ここには1つだけ表示されます。</translation>
    </message>
</context>
<context>
    <name>CalendarDeleteConfirm</name>
    <message>
        <source>Delete &quot;%1&quot; and all of its events?</source>
        <translation>「%1」とそのすべての予定を削除しますか?</translation>
    </message>
    <message numerus="yes">
        <source>This calendar contains %n event(s).</source>
        <translation>
            <numerusform>このカレンダーには %n 件の予定があります。</numerusform>
        </translation>
    </message>
    <message>
        <source>This will delete the calendar from the CalDAV server for everyone with access.</source>
        <translation>アクセスできるすべての人に対して、CalDAV サーバーからカレンダーが削除されます。</translation>
    </message>
    <message>
        <source>This will delete the calendar from your Orvessa account, on your other devices too.</source>
        <translation>Orvessa アカウントからカレンダーが削除されます。ほかのデバイスからも削除されます。</translation>
    </message>
    <message>
        <source>Delete Calendar?</source>
        <translation>カレンダーを削除しますか?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>よろしいですか?</translation>
    </message>
    <message>
        <source>Type DELETE to permanently delete &quot;%1&quot;. This cannot be undone.</source>
        <translation>「%1」を完全に削除するには DELETE と入力してください。この操作は元に戻せません。</translation>
    </message>
    <message>
        <source>Type DELETE</source>
        <translation>DELETE と入力</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>完全に削除</translation>
    </message>
</context>
<context>
    <name>CalendarFormDialog</name>
    <message>
        <source>Add Calendar</source>
        <translation>カレンダーを追加</translation>
    </message>
    <message>
        <source>Add Calendar to %1</source>
        <translation>%1 にカレンダーを追加</translation>
    </message>
    <message>
        <source>Edit Calendar</source>
        <translation>カレンダーを編集</translation>
    </message>
    <message>
        <source>Create a new calendar on the CalDAV server. The server must allow MKCALENDAR for your user; if it refuses, the calendar will not be created.</source>
        <translation>CalDAV サーバーに新しいカレンダーを作成します。サーバーがあなたのユーザーに MKCALENDAR を許可している必要があります。拒否された場合、カレンダーは作成されません。</translation>
    </message>
    <message>
        <source>e.g. Personal, Work, Family</source>
        <translation>例: 個人、仕事、家族</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>色(&amp;C):</translation>
    </message>
    <message>
        <source>Allow tasks on this calendar</source>
        <translation>このカレンダーでタスクを許可</translation>
    </message>
    <message>
        <source>Store tasks here even if the server doesn&apos;t advertise task support. Enable only if your provider (such as Fastmail) accepts tasks.</source>
        <translation>サーバーがタスク対応を示していなくても、ここにタスクを保存します。プロバイダー (Fastmail など) がタスクを受け付ける場合にのみ有効にしてください。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Pick a calendar color</source>
        <translation>カレンダーの色を選択</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>名前が必要です</translation>
    </message>
    <message>
        <source>Please enter a name for the calendar.</source>
        <translation>カレンダーの名前を入力してください。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not create the local account row.</source>
        <translation>ローカルのアカウントを作成できませんでした。</translation>
    </message>
    <message>
        <source>Could not save the calendar.</source>
        <translation>カレンダーを保存できませんでした。</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>パスワードがありません</translation>
    </message>
    <message>
        <source>No saved password for this account. Edit the account first to re-enter your credentials.</source>
        <translation>このアカウントにはパスワードが保存されていません。先にアカウントを編集して、資格情報を入力し直してください。</translation>
    </message>
    <message>
        <source>Checking whether this calendar accepts tasks…</source>
        <translation>このカレンダーがタスクを受け付けるか確認しています…</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify task support: %1</source>
        <translation>タスク対応を確認できませんでした: %1</translation>
    </message>
    <message>
        <source>This calendar does not accept tasks (server returned HTTP %1).</source>
        <translation>このカレンダーはタスクを受け付けません (サーバーが HTTP %1 を返しました)。</translation>
    </message>
    <message>
        <source>Test task left on the server</source>
        <translation>テスト用タスクがサーバーに残っています</translation>
    </message>
    <message>
        <source>This calendar accepts tasks, but the test task &quot;Orvessa task-support check&quot; could not be deleted again (%1). Delete it in another calendar app if it shows up:
%2</source>
        <translation>このカレンダーはタスクを受け付けますが、テスト用タスク「Orvessa task-support check」を削除できませんでした (%1)。ほかのカレンダーアプリに表示されたら、そこで削除してください:
%2</translation>
    </message>
    <message>
        <source>Creating calendar on server…</source>
        <translation>サーバーにカレンダーを作成しています…</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>ネットワークエラー: %1</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). Your account may not have permission to create calendars on this server.</source>
        <translation>サーバーに拒否されました (HTTP %1)。このサーバーでカレンダーを作成する権限がアカウントにない可能性があります。</translation>
    </message>
    <message>
        <source>Server returned success but the new calendar isn&apos;t reachable. This server may not support MKCALENDAR.</source>
        <translation>サーバーは成功を返しましたが、新しいカレンダーにアクセスできません。このサーバーは MKCALENDAR に対応していない可能性があります。</translation>
    </message>
    <message>
        <source>Created on server, but couldn&apos;t save locally. Run sync to recover.</source>
        <translation>サーバーには作成されましたが、ローカルに保存できませんでした。同期すると復旧できます。</translation>
    </message>
    <message>
        <source>Account missing</source>
        <translation>アカウントがありません</translation>
    </message>
    <message>
        <source>Could not find the parent account.</source>
        <translation>所属するアカウントが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Saving changes to server…</source>
        <translation>変更をサーバーに保存しています…</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). You may not have permission to rename or recolour this calendar.</source>
        <translation>サーバーに拒否されました (HTTP %1)。このカレンダーの名前や色を変更する権限がない可能性があります。</translation>
    </message>
    <message>
        <source>Saved on server, but couldn&apos;t update locally.</source>
        <translation>サーバーには保存されましたが、ローカルを更新できませんでした。</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
</context>
<context>
    <name>CardText</name>
    <message>
        <source>Unknown calendar</source>
        <translation>不明なカレンダー</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Find an event or run a command — today, goto, view, new, resync…</source>
        <translation>予定を検索、またはコマンドを実行 — today, goto, view, new, resync…</translation>
    </message>
    <message>
        <source>today</source>
        <translation>today</translation>
    </message>
    <message>
        <source>Snap the calendar to today</source>
        <translation>カレンダーを今日に移動</translation>
    </message>
    <message>
        <source>goto YYYY-MM-DD</source>
        <translation>goto YYYY-MM-DD</translation>
    </message>
    <message>
        <source>Jump to a specific date in Day view</source>
        <translation>日表示で指定の日付へ移動</translation>
    </message>
    <message>
        <source>view &lt;mode|name&gt;</source>
        <translation>view &lt;モード|名前&gt;</translation>
    </message>
    <message>
        <source>Switch view mode (day/week/grid/month/year) or active calendar group</source>
        <translation>表示モード (day/week/grid/month/year) または有効なカレンダーグループを切り替え</translation>
    </message>
    <message>
        <source>new &lt;event description&gt;</source>
        <translation>new &lt;予定の内容&gt;</translation>
    </message>
    <message>
        <source>Quick-add an event using the NL parser</source>
        <translation>自然な文章で予定をクイック追加</translation>
    </message>
    <message>
        <source>resync</source>
        <translation>resync</translation>
    </message>
    <message>
        <source>Pull + push every CalDAV calendar</source>
        <translation>すべての CalDAV カレンダーを取得・送信</translation>
    </message>
    <message>
        <source>notifytest</source>
        <translation>notifytest</translation>
    </message>
    <message>
        <source>Fire a test tray notification (verifies the pipeline)</source>
        <translation>テスト通知を送る (通知の経路を確認)</translation>
    </message>
    <message>
        <source>Switch to Day view</source>
        <translation>日表示に切り替え</translation>
    </message>
    <message>
        <source>Switch to Week view (locale-bracketed 7 days)</source>
        <translation>週表示に切り替え (地域の週の始まりから 7 日間)</translation>
    </message>
    <message>
        <source>Switch to Days view (sliding window)</source>
        <translation>複数日表示に切り替え (今日から続く期間)</translation>
    </message>
    <message>
        <source>Switch to Grid view</source>
        <translation>グリッド表示に切り替え</translation>
    </message>
    <message>
        <source>Switch to Month view</source>
        <translation>月表示に切り替え</translation>
    </message>
    <message>
        <source>Switch to Year view</source>
        <translation>年表示に切り替え</translation>
    </message>
    <message>
        <source>Days view, 3-day sliding window</source>
        <translation>複数日表示、3 日間</translation>
    </message>
    <message>
        <source>Days view, 5-day sliding window</source>
        <translation>複数日表示、5 日間</translation>
    </message>
    <message>
        <source>Days view, 10-day medium-term horizon</source>
        <translation>複数日表示、10 日間 (中期)</translation>
    </message>
    <message>
        <source>Days view, 14-day fortnight horizon</source>
        <translation>複数日表示、14 日間 (2 週間)</translation>
    </message>
    <message>
        <source>Event: %1   —   %2 · %3</source>
        <translation>予定: %1   —   %2 · %3</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>all-day</source>
        <translation>終日</translation>
    </message>
</context>
<context>
    <name>ConflictResolutionDialog</name>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>Keep local</source>
        <translation>ローカル版を残す</translation>
    </message>
    <message>
        <source>Use server version</source>
        <translation>サーバー版を使う</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>後で決める</translation>
    </message>
    <message>
        <source>Sync conflicts</source>
        <translation>同期の競合</translation>
    </message>
    <message>
        <source>These events were edited both locally and on the server. Pick which version to keep for each one.</source>
        <translation>これらの予定はこの端末とサーバーの両方で編集されました。それぞれ残す版を選んでください。</translation>
    </message>
    <message>
        <source>No conflicts. Run a sync to detect any.</source>
        <translation>競合はありません。同期すると検出されます。</translation>
    </message>
    <message>
        <source>Conflict: %1</source>
        <translation>競合: %1</translation>
    </message>
    <message>
        <source>Your version (local)</source>
        <translation>あなたの版（ローカル）</translation>
    </message>
    <message>
        <source>Server version</source>
        <translation>サーバー版</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The data folder %1 does not exist and could not be made.</source>
        <translation>データフォルダー %1 は存在せず、作成できませんでした。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 はフォルダーであり、データベースファイルではありません。</translation>
    </message>
    <message>
        <source>Another Orvessa Calendar (process %1) is using the calendar in this data folder. Quit it, then start again.</source>
        <translation>別の Orvessa Calendar (プロセス %1) がこのデータフォルダーのカレンダーを使用しています。それを終了してから、もう一度起動してください。</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written.</source>
        <translation>データフォルダー %1 に書き込めません。</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: its permissions do not let you.</source>
        <translation>データベースファイル %1 を読み込めません: 権限により許可されていません。</translation>
    </message>
    <message>
        <source>The database file %1 is read-only: make it writable for your user.</source>
        <translation>データベースファイル %1 は読み取り専用です: お使いのユーザーが書き込めるようにしてください。</translation>
    </message>
    <message>
        <source>The database&apos;s log file %1 is read-only: make it writable for your user, as the database file is.</source>
        <translation>データベースのログファイル %1 は読み取り専用です: データベースファイルと同様に、お使いのユーザーが書き込めるようにしてください。</translation>
    </message>
    <message>
        <source>%1 is not a database, or it is damaged beyond reading.</source>
        <translation>%1 はデータベースではないか、読み込めないほど破損しています。</translation>
    </message>
    <message>
        <source>The database file %1 is damaged.</source>
        <translation>データベースファイル %1 は破損しています。</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full.</source>
        <translation>%1 があるディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>Another program keeps %1 locked.</source>
        <translation>別のプログラムが %1 をロックしています。</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 を開けません。</translation>
    </message>
    <message>
        <source>The disk could not read or write %1.</source>
        <translation>ディスクが %1 を読み書きできませんでした。</translation>
    </message>
    <message>
        <source>SQLite reported: %1</source>
        <translation>SQLite の報告: %1</translation>
    </message>
    <message>
        <source>The program&apos;s SQL driver does not use its own SQLite library.</source>
        <translation>プログラムの SQL ドライバーが、プログラム自身の SQLite ライブラリを使用していません。</translation>
    </message>
    <message>
        <source>%1 holds another program&apos;s database, not a calendar. It was left as it is; move it elsewhere to start with a new calendar.</source>
        <translation>%1 には別のプログラムのデータベースが含まれており、カレンダーではありません。変更せずにそのまま残しました。新しいカレンダーで始めるには、別の場所に移動してください。</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date.</source>
        <translation>カレンダーのデータベースを最新の状態にできませんでした。</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date (step %1): %2</source>
        <translation>カレンダーのデータベースを最新の状態にできませんでした (ステップ %1): %2</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <translation>%1 時間 %2 分</translation>
    </message>
    <message>
        <source>%1 hr</source>
        <translation>%1 時間</translation>
    </message>
</context>
<context>
    <name>DetachedAgendaWindow</name>
    <message>
        <source>Agenda — Orvessa Calendar</source>
        <translation>アジェンダ — Orvessa カレンダー</translation>
    </message>
</context>
<context>
    <name>DetachedRemindersWindow</name>
    <message>
        <source>Reminders — Orvessa Calendar</source>
        <translation>リマインダー — Orvessa カレンダー</translation>
    </message>
</context>
<context>
    <name>DetachedTasksWindow</name>
    <message>
        <source>Tasks — Orvessa Calendar</source>
        <translation>タスク — Orvessa カレンダー</translation>
    </message>
</context>
<context>
    <name>EditorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Edit filter &quot;%1&quot;…</source>
        <translation>フィルター「%1」を編集…</translation>
    </message>
    <message>
        <source>Create Filter from Event…</source>
        <translation>予定からフィルターを作成…</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; and all its occurrences? You can undo with %2.</source>
        <translation>「%1」とそのすべての繰り返しを削除しますか? %2 で元に戻せます。</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can undo with %2.</source>
        <translation>「%1」を削除しますか? %2 で元に戻せます。</translation>
    </message>
    <message>
        <source>Delete event?</source>
        <translation>予定を削除しますか?</translation>
    </message>
    <message>
        <source>Could not delete the event.</source>
        <translation>予定を削除できませんでした。</translation>
    </message>
    <message>
        <source>Deleted &quot;%1&quot;</source>
        <translation>「%1」を削除しました</translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot;</source>
        <translation>「%1」を移動しました</translation>
    </message>
    <message>
        <source>Resized &quot;%1&quot;</source>
        <translation>「%1」の長さを変更しました</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>変更を保存できませんでした。</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>EventDetailsPopover</name>
    <message>
        <source>All-day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(無題のタスク)</translation>
    </message>
    <message>
        <source>Linked task:</source>
        <translation>リンクされたタスク:</translation>
    </message>
    <message>
        <source>Organizer: %1</source>
        <translation>主催者: %1</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (コピー)</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>予定</translation>
    </message>
    <message>
        <source>Could not duplicate the event.</source>
        <translation>予定を複製できませんでした。</translation>
    </message>
</context>
<context>
    <name>EventFormDialog</name>
    <message>
        <source>At time of event</source>
        <translation>予定の開始時刻</translation>
    </message>
    <message>
        <source>5 minutes before</source>
        <translation>5分前</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10分前</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15分前</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30分前</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1時間前</translation>
    </message>
    <message>
        <source>2 hours before</source>
        <translation>2時間前</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1日前</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2日前</translation>
    </message>
    <message>
        <source>1 week before</source>
        <translation>1週間前</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1分前</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1日前</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1時間前</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>不参加</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>未定</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>委任</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>未回答</translation>
    </message>
    <message>
        <source>New Event</source>
        <translation>新しい予定</translation>
    </message>
    <message>
        <source>Edit Event</source>
        <translation>予定を編集</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>予定を編集</translation>
    </message>
    <message>
        <source>New event</source>
        <translation>新しい予定</translation>
    </message>
    <message>
        <source>From template…</source>
        <translation>テンプレートから…</translation>
    </message>
    <message>
        <source>Update the details below and save to apply.</source>
        <translation>下の詳細を変更し、保存して適用します。</translation>
    </message>
    <message>
        <source>Fill in the basics. Start time and calendar are required.</source>
        <translation>基本情報を入力してください。開始時刻とカレンダーは必須です。</translation>
    </message>
    <message>
        <source>Team sync, Dentist appointment…</source>
        <translation>チーム定例、歯医者の予約…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>タイトル(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>カレンダー(&amp;C)</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Ends</source>
        <translation>終了(&amp;E)</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>&amp;Repeats</source>
        <translation>繰り返し(&amp;R)</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ リマインダーを追加</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>リマインダー(&amp;M)</translation>
    </message>
    <message>
        <source>Address, room, or video link</source>
        <translation>住所、会議室、ビデオ会議のリンク</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>場所(&amp;L)</translation>
    </message>
    <message>
        <source>Notes, agenda, links…</source>
        <translation>メモ、議題、リンク…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>メモ(&amp;N)</translation>
    </message>
    <message>
        <source>+ Add attendee</source>
        <translation>+ 参加者を追加</translation>
    </message>
    <message>
        <source>Attendees</source>
        <translation>参加者</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>変更を保存</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>予定を作成</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>カレンダーの色を使う</translation>
    </message>
    <message>
        <source>Inheriting calendar color (%1). Click to override.</source>
        <translation>カレンダーの色 (%1) を使用しています。クリックして変更します。</translation>
    </message>
    <message>
        <source>Custom color (%1). Click to change.</source>
        <translation>カスタムの色 (%1)。クリックして変更します。</translation>
    </message>
    <message>
        <source>Event color</source>
        <translation>予定の色</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>繰り返さない</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>リマインダーを削除</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Remove attendee</source>
        <translation>参加者を削除</translation>
    </message>
    <message>
        <source>No templates</source>
        <translation>テンプレートがありません</translation>
    </message>
    <message>
        <source>You haven&apos;t created any event templates yet. Open Tools → Manage Templates to create one.</source>
        <translation>予定のテンプレートはまだありません。作成するには ツール → テンプレートの管理 を開いてください。</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>タイトルが必要です</translation>
    </message>
    <message>
        <source>Please enter a title for the event.</source>
        <translation>予定のタイトルを入力してください。</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>カレンダーがありません</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>先にカレンダーを作成してください。</translation>
    </message>
    <message>
        <source>End before start</source>
        <translation>終了が開始より前です</translation>
    </message>
    <message>
        <source>The end time is earlier than the start time.</source>
        <translation>終了時刻が開始時刻より前になっています。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the event.</source>
        <translation>予定を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>FilterFormDialog</name>
    <message>
        <source>Add Filter</source>
        <translation>フィルターを追加</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>フィルターを編集</translation>
    </message>
    <message>
        <source>Edit filter</source>
        <translation>フィルターを編集</translation>
    </message>
    <message>
        <source>New filter</source>
        <translation>新しいフィルター</translation>
    </message>
    <message>
        <source>Filters hide or dim events that match — they don&apos;t delete anything, and you can toggle the whole set off from the filters pill in the status bar.</source>
        <translation>フィルターは条件に合う予定を非表示にするか薄く表示します。何も削除されません。ステータスバーのフィルターボタンからまとめてオフにできます。</translation>
    </message>
    <message>
        <source>Hide standups, Dim birthdays…</source>
        <translation>朝会を非表示、誕生日を薄く…</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>名前(&amp;N)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Hide completely</source>
        <translation>完全に非表示</translation>
    </message>
    <message>
        <source>Dim (still visible, faded)</source>
        <translation>薄く表示 (表示されたまま淡色)</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>動作(&amp;A)</translation>
    </message>
    <message>
        <source>Suppress reminders for matched events</source>
        <translation>該当する予定のリマインダーを止める</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Apply to calendars</source>
        <translation>適用するカレンダー</translation>
    </message>
    <message>
        <source>Leave empty to apply to every calendar.</source>
        <translation>空のままにすると、すべてのカレンダーに適用されます。</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>変更を保存</translation>
    </message>
    <message>
        <source>Create filter</source>
        <translation>フィルターを作成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Title contains</source>
        <translation>タイトルに含む語</translation>
    </message>
    <message>
        <source>e.g. standup, lunch, 1:1 — comma separated</source>
        <translation>例: 朝会, ランチ, 1on1 (カンマ区切り)</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>大文字と小文字を区別</translation>
    </message>
    <message>
        <source>Exact start time</source>
        <translation>正確な開始時刻</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>to</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Days of week (empty = every day)</source>
        <translation>曜日 (空欄 = 毎日)</translation>
    </message>
    <message>
        <source>Recurring events only</source>
        <translation>繰り返しの予定のみ</translation>
    </message>
    <message>
        <source>Filtering this specific event:</source>
        <translation>このフィルターの対象の予定:</translation>
    </message>
    <message>
        <source>(Right-click an event and choose &quot;Create Filter from Event&quot; to create a specific-event filter.)</source>
        <translation>(特定の予定のフィルターを作成するには、予定を右クリックして「予定からフィルターを作成」を選びます。)</translation>
    </message>
    <message>
        <source>Matches every all-day event in the selected calendars.</source>
        <translation>選択したカレンダーのすべての終日の予定が対象です。</translation>
    </message>
    <message>
        <source>Only recurring all-day events</source>
        <translation>繰り返しの終日の予定のみ</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(無題の予定)</translation>
    </message>
    <message>
        <source>(Event no longer exists)</source>
        <translation>(予定はもう存在しません)</translation>
    </message>
    <message>
        <source>Removed calendar</source>
        <translation>削除されたカレンダー</translation>
    </message>
    <message>
        <source>This calendar no longer exists. Untick it to stop limiting the rule to it.</source>
        <translation>このカレンダーはもう存在しません。チェックを外すと、ルールがこのカレンダーに限定されなくなります。</translation>
    </message>
    <message>
        <source>%1 (hidden)</source>
        <translation>%1 (非表示)</translation>
    </message>
    <message>
        <source>This calendar is hidden, so its events are not shown.</source>
        <translation>このカレンダーは非表示のため、その予定は表示されません。</translation>
    </message>
    <message>
        <source>%1 (removed)</source>
        <translation>%1 (削除済み)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>名前が必要です</translation>
    </message>
    <message>
        <source>Please enter a name for the filter.</source>
        <translation>フィルターの名前を入力してください。</translation>
    </message>
    <message>
        <source>No patterns</source>
        <translation>パターンがありません</translation>
    </message>
    <message>
        <source>Add at least one phrase to &quot;Title contains&quot;.</source>
        <translation>「タイトルに含む語」に語句を 1 つ以上追加してください。</translation>
    </message>
    <message>
        <source>No event selected</source>
        <translation>予定が選択されていません</translation>
    </message>
    <message>
        <source>Specific-event filters need to be created from an event&apos;s right-click menu — that&apos;s how the rule learns which event to match.</source>
        <translation>特定の予定のフィルターは、予定の右クリックメニューから作成する必要があります。そうすることで、ルールが対象の予定を認識します。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the filter.</source>
        <translation>フィルターを保存できませんでした。</translation>
    </message>
    <message>
        <source>No events in the next 30 days to preview against.</source>
        <translation>今後 30 日間にプレビューできる予定がありません。</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>非表示に</translation>
    </message>
    <message>
        <source>dim</source>
        <translation>薄く表示</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>Would %1 %2 of %3 events in the next 30 days.</source>
        <translation>今後 30 日間の予定 %3 件のうち %2 件を%1します。</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>例: %1</translation>
    </message>
</context>
<context>
    <name>Google::AuthService</name>
    <message>
        <source>Google OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>このビルドには Google の OAuth 認証情報が設定されていません。.env.example を参照してください。</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Google sign-in callback: %1</source>
        <translation>Google サインインのコールバック用にローカルポートを確保できませんでした: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Google sign-in.</source>
        <translation>Google サインインのためのシステムブラウザを起動できませんでした。</translation>
    </message>
    <message>
        <source>Google denied the sign-in: %1</source>
        <translation>Google がサインインを拒否しました: %1</translation>
    </message>
    <message>
        <source>Google did not return an authorization code.</source>
        <translation>Google から認可コードが返されませんでした。</translation>
    </message>
    <message>
        <source>Google did not return an access token.</source>
        <translation>Google からアクセストークンが返されませんでした。</translation>
    </message>
    <message>
        <source>Google did not return a refresh token. Try removing the app from your Google Account permissions and signing in again.</source>
        <translation>Google からリフレッシュトークンが返されませんでした。Google アカウントの権限からこのアプリを削除して、もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Google OAuth credentials are not configured.</source>
        <translation>Google の OAuth 認証情報が設定されていません。</translation>
    </message>
    <message>
        <source>Google&apos;s response had no access_token.</source>
        <translation>Google の応答に access_token がありませんでした。</translation>
    </message>
</context>
<context>
    <name>Google::CalendarClient</name>
    <message>
        <source>No Google access token available.</source>
        <translation>Google のアクセストークンがありません。</translation>
    </message>
    <message>
        <source>Google&apos;s calendar list could not be read: %1</source>
        <translation>Google のカレンダー一覧を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Google rejected calendarList.list (HTTP %1): %2</source>
        <translation>Google が calendarList.list を拒否しました (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Could not reach Google: %1</source>
        <translation>Google に接続できませんでした: %1</translation>
    </message>
    <message>
        <source>Google&apos;s events could not be read: %1</source>
        <translation>Google の予定を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Google rejected events.list (HTTP %1): %2</source>
        <translation>Google が events.list を拒否しました (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Google access token.</source>
        <translation>Google のアクセストークンがありません。</translation>
    </message>
    <message>
        <source>Google rejected events.insert: %1</source>
        <translation>Google が events.insert を拒否しました: %1</translation>
    </message>
    <message>
        <source>Google rejected events.patch: %1</source>
        <translation>Google が events.patch を拒否しました: %1</translation>
    </message>
    <message>
        <source>Google rejected events.delete: %1</source>
        <translation>Google が events.delete を拒否しました: %1</translation>
    </message>
    <message>
        <source>Google rejected events.get: %1</source>
        <translation>Google が events.get を拒否しました: %1</translation>
    </message>
    <message>
        <source>Google rejected events.instances: %1</source>
        <translation>Google が events.instances を拒否しました: %1</translation>
    </message>
    <message>
        <source>Google has no occurrence of this series at that time.</source>
        <translation>Google にはその時刻のこの繰り返しの予定がありません。</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the event back from Google.</source>
        <translation>Google から予定を読み戻せませんでした。</translation>
    </message>
    <message>
        <source>This event has no guest list to respond to.</source>
        <translation>この予定には返信できるゲストリストがありません。</translation>
    </message>
    <message>
        <source>You aren&apos;t on this event&apos;s guest list.</source>
        <translation>あなたはこの予定のゲストリストに含まれていません。</translation>
    </message>
    <message>
        <source>Google refused the response (HTTP %1).</source>
        <translation>Google が返信を拒否しました (HTTP %1)。</translation>
    </message>
</context>
<context>
    <name>Google::SyncClient</name>
    <message>
        <source>No saved Google credentials. Sign in again.</source>
        <translation>保存された Google の認証情報がありません。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Google token refresh failed: %1</source>
        <translation>Google トークンの更新に失敗しました: %1</translation>
    </message>
    <message>
        <source>Google would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Google は「%1」の予定を一覧表示しませんでした (HTTP 410)。</translation>
    </message>
    <message numerus="yes">
        <source>Google asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Google から要求を減らすよう求められました: %n 件の変更は次回の同期で送信されます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HolidayPickerDialog</name>
    <message>
        <source>Holiday Calendars</source>
        <translation>祝日カレンダー</translation>
    </message>
    <message>
        <source>Subscribe to a country&apos;s public holidays. Feeds are read-only and update automatically. All subscriptions land under the shared &quot;Calendar Subscriptions&quot; account.</source>
        <translation>国の祝日を購読します。フィードは読み取り専用で、自動的に更新されます。購読はすべて共有アカウント「カレンダーの購読」に入ります。</translation>
    </message>
    <message>
        <source>Search by country or region…</source>
        <translation>国または地域で検索…</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>購読</translation>
    </message>
    <message>
        <source>Subscribed</source>
        <translation>購読中</translation>
    </message>
    <message>
        <source>No holiday feeds match &quot;%1&quot;.</source>
        <translation>「%1」に一致する祝日フィードはありません。</translation>
    </message>
    <message>
        <source>Already subscribed</source>
        <translation>購読済み</translation>
    </message>
    <message>
        <source>You&apos;re already subscribed to &quot;%1&quot;.</source>
        <translation>「%1」はすでに購読しています。</translation>
    </message>
    <message>
        <source>%1 Holidays</source>
        <translation>%1の祝日</translation>
    </message>
    <message>
        <source>Couldn&apos;t subscribe</source>
        <translation>購読できませんでした</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the holiday calendar. Try again.</source>
        <translation>祝日カレンダーを作成できませんでした。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>IcsImport</name>
    <message>
        <source>Reading events from &quot;%1&quot;…</source>
        <translation>「%1」から予定を読み込んでいます…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Import events</source>
        <translation>予定を読み込む</translation>
    </message>
    <message numerus="yes">
        <source>Saving %n events into %1…</source>
        <translation>
            <numerusform>%n 件の予定を %1 に保存しています…</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was imported into %1.</source>
        <translation>%1 には何も読み込まれませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) could not be stored:</source>
        <translation>
            <numerusform>%n 件の予定を保存できませんでした:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>ほか %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported %1 and updated %2 in %3.</source>
        <translation>%3 に %1 件を読み込み、%2 件を更新しました。</translation>
    </message>
    <message>
        <source>Updated 1 existing event in %1.</source>
        <translation>%1 の既存の予定 1 件を更新しました。</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n existing events in %1.</source>
        <translation>
            <numerusform>%1 の既存の予定 %n 件を更新しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported 1 event into %1.</source>
        <translation>%1 に予定を 1 件読み込みました。</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events into %1.</source>
        <translation>
            <numerusform>%1 に予定を %n 件読み込みました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Import cancelled; nothing was stored.</source>
        <translation>読み込みをキャンセルしました。何も保存されていません。</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>読み込むものがありません</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>「%1」に予定が見つかりませんでした。</translation>
    </message>
    <message>
        <source>No calendars configured</source>
        <translation>カレンダーが設定されていません</translation>
    </message>
    <message>
        <source>Add a writable calendar first; then re-import &quot;%1&quot;.</source>
        <translation>先に書き込めるカレンダーを追加してから、「%1」をもう一度読み込んでください。</translation>
    </message>
    <message>
        <source>Import incomplete</source>
        <translation>読み込みが完了していません</translation>
    </message>
    <message>
        <source>The import was cancelled, but the events already saved could not be removed again.</source>
        <translation>読み込みはキャンセルされましたが、すでに保存された予定を取り消せませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>Import cancelled; %n event(s) synced meanwhile were kept.</source>
        <translation>
            <numerusform>読み込みをキャンセルしました。その間に同期された %n 件の予定は残してあります。</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) have a start that could not be read:</source>
        <translation>
            <numerusform>%n 件の予定は開始日時を読み取れませんでした:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The disk is full: %n event(s) could not be stored:</source>
        <translation>
            <numerusform>ディスクがいっぱいです: %n 件の予定を保存できませんでした:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IcsImportChooser</name>
    <message>
        <source>Import events</source>
        <translation>予定を読み込む</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>「%1」の予定 1 件の読み込み先:</translation>
    </message>
    <message>
        <source>Import %1 events from &quot;%2&quot; into:</source>
        <translation>「%2」の予定 %1 件の読み込み先:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込む</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>ファイルを開けませんでした</translation>
    </message>
    <message>
        <source>Not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
</context>
<context>
    <name>InvitationsDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (終日)</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>不参加</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>未定</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>委任</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>未回答</translation>
    </message>
    <message>
        <source>Invitations</source>
        <translation>招待</translation>
    </message>
    <message>
        <source>Response not sent</source>
        <translation>返信を送信できませんでした</translation>
    </message>
    <message>
        <source>No new invitations. You&apos;re all caught up.</source>
        <translation>新しい招待はありません。すべて確認済みです。</translation>
    </message>
    <message>
        <source>Nothing in your history yet.</source>
        <translation>履歴はまだありません。</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>過去</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(無題の予定)</translation>
    </message>
    <message>
        <source>Invited by %1</source>
        <translation>%1 からの招待</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>参加する</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>辞退する</translation>
    </message>
</context>
<context>
    <name>KeyboardHelpDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Next / previous (one mode-stride)</source>
        <translation>次 / 前 (表示の単位ごと)</translation>
    </message>
    <message>
        <source>Previous / next week</source>
        <translation>前の週 / 次の週</translation>
    </message>
    <message>
        <source>Next / previous month</source>
        <translation>次の月 / 前の月</translation>
    </message>
    <message>
        <source>Day / Days / Week / Grid / Month / Year</source>
        <translation>日 / 複数日 / 週 / グリッド / 月 / 年</translation>
    </message>
    <message>
        <source>Days timeline: 3 / 5 / 7 / 10 / 14 days (1 – 5)</source>
        <translation>複数日表示: 3 / 5 / 7 / 10 / 14 日 (1 – 5)</translation>
    </message>
    <message>
        <source>Back / forward through view + date history</source>
        <translation>表示と日付の履歴を戻る / 進む</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>カレンダーグループ</translation>
    </message>
    <message>
        <source>Activate calendar group 1 – 9</source>
        <translation>カレンダーグループ 1 – 9 を有効にする</translation>
    </message>
    <message>
        <source>Previous / next calendar group</source>
        <translation>前 / 次のカレンダーグループ</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Inside grids</source>
        <translation>グリッド内</translation>
    </message>
    <message>
        <source>Single click</source>
        <translation>クリック</translation>
    </message>
    <message>
        <source>Select event + open details popover</source>
        <translation>予定を選択して詳細を表示</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>ダブルクリック</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>予定を編集</translation>
    </message>
    <message>
        <source>Right-click</source>
        <translation>右クリック</translation>
    </message>
    <message>
        <source>Edit / Delete menu</source>
        <translation>編集 / 削除メニュー</translation>
    </message>
    <message>
        <source>Drag block</source>
        <translation>ブロックをドラッグ</translation>
    </message>
    <message>
        <source>Reschedule (snap to 15 min)</source>
        <translation>日時を変更 (15 分単位)</translation>
    </message>
    <message>
        <source>Drag bottom edge</source>
        <translation>下端をドラッグ</translation>
    </message>
    <message>
        <source>Resize end time (snap to 15 min)</source>
        <translation>終了時刻を変更 (15 分単位)</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+ホイール</translation>
    </message>
    <message>
        <source>Zoom Day / Week timeline</source>
        <translation>日 / 週表示の時間軸を拡大縮小</translation>
    </message>
    <message>
        <source>Tab / Shift+Tab</source>
        <translation>Tab / Shift+Tab</translation>
    </message>
    <message>
        <source>Cycle event selection</source>
        <translation>予定の選択を順に移動</translation>
    </message>
    <message>
        <source>↑ / ↓</source>
        <translation>↑ / ↓</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Open popover for selected event</source>
        <translation>選択した予定の詳細を表示</translation>
    </message>
    <message>
        <source>Mouse back / forward</source>
        <translation>マウスの戻る / 進む</translation>
    </message>
    <message>
        <source>Back / forward through view history</source>
        <translation>表示の履歴を戻る / 進む</translation>
    </message>
    <message>
        <source>Quick-add (tray + %1 &quot;new&quot;)</source>
        <translation>クイック追加 (トレイ + %1「new」)</translation>
    </message>
    <message>
        <source>Date phrases</source>
        <translation>日付の表現</translation>
    </message>
    <message>
        <source>Time phrases</source>
        <translation>時刻の表現</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>所要時間</translation>
    </message>
    <message>
        <source>Relative date</source>
        <translation>相対的な日付</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa カレンダー</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Developer</source>
        <translation>開発(&amp;D)</translation>
    </message>
    <message>
        <source>Load Sample &amp;Data</source>
        <translation>サンプルデータを読み込む(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Clear Sample Data</source>
        <translation>サンプルデータを消去(&amp;C)</translation>
    </message>
    <message>
        <source>Send Test &amp;Notification</source>
        <translation>テスト通知を送る(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Quick-add ignored: no calendars configured.</source>
        <translation>クイック追加を無視しました: カレンダーが設定されていません。</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>追加しました: %1</translation>
    </message>
    <message>
        <source>Quick-add couldn&apos;t parse: &quot;%1&quot;</source>
        <translation>クイック追加で解釈できませんでした: 「%1」</translation>
    </message>
    <message>
        <source>Test notification fired</source>
        <translation>テスト通知を送りました</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %n sample row(s).</source>
        <translation>
            <numerusform>サンプルの行を %n 件読み込みました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear sample data?</source>
        <translation>サンプルデータを消去しますか?</translation>
    </message>
    <message>
        <source>Remove the sample calendars, events, and tasks? Your real data is untouched.</source>
        <translation>サンプルのカレンダー、予定、タスクを削除しますか? 実際のデータはそのままです。</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n sample row(s).</source>
        <translation>
            <numerusform>サンプルの行を %n 件削除しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Calendar is still running in the system tray. Use File → Quit to exit, or turn off Preferences → Startup → Close to tray.</source>
        <translation>カレンダーはシステムトレイで動作を続けています。終了するには ファイル → 終了 を使うか、設定 → 起動 → トレイに閉じる をオフにしてください。</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>今すぐ同期(&amp;S)</translation>
    </message>
    <message>
        <source>Force F&amp;ull Sync…</source>
        <translation>完全同期を強制(&amp;U)…</translation>
    </message>
    <message>
        <source>Re-pull every event from every account, ignoring sync tokens</source>
        <translation>同期トークンを無視して、すべてのアカウントのすべての予定を取得し直します</translation>
    </message>
    <message>
        <source>Force full sync?</source>
        <translation>完全同期を強制しますか?</translation>
    </message>
    <message>
        <source>Signed in to Orvessa</source>
        <translation>Orvessa にサインインしました</translation>
    </message>
    <message>
        <source>Signed out of Orvessa</source>
        <translation>Orvessa からサインアウトしました</translation>
    </message>
    <message>
        <source>Undid: %1</source>
        <translation>元に戻しました: %1</translation>
    </message>
    <message>
        <source>&amp;New Event…</source>
        <translation>新しい予定(&amp;N)…</translation>
    </message>
    <message>
        <source>New &amp;Task…</source>
        <translation>新しいタスク(&amp;T)…</translation>
    </message>
    <message>
        <source>Quick &amp;Add…</source>
        <translation>クイック追加(&amp;A)…</translation>
    </message>
    <message>
        <source>Type an event in plain English (&quot;lunch Thursday 1pm&quot;)</source>
        <translation>予定を簡単な英語で入力します (「lunch Thursday 1pm」)</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Sign in or sign up</source>
        <translation>サインインまたは新規登録</translation>
    </message>
    <message>
        <source>Sign &amp;Out</source>
        <translation>サインアウト(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>設定(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Toggle &amp;Sidebar</source>
        <translation>サイドバーを表示(&amp;S)</translation>
    </message>
    <message>
        <source>Show &amp;Empty Days in Agenda</source>
        <translation>アジェンダに空の日を表示(&amp;E)</translation>
    </message>
    <message>
        <source>Toggle &amp;Tasks Pane</source>
        <translation>タスク欄を表示(&amp;T)</translation>
    </message>
    <message>
        <source>Toggle &amp;Reminders Pane</source>
        <translation>リマインダー欄を表示(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>キーボードショートカット(&amp;K)</translation>
    </message>
    <message>
        <source>Fire a sample reminder toast to verify your desktop notification setup.</source>
        <translation>リマインダーの見本を表示して、デスクトップ通知の設定を確認します。</translation>
    </message>
    <message>
        <source>No accounts configured</source>
        <translation>アカウントが設定されていません</translation>
    </message>
    <message>
        <source>Add a Orvessa Calendar account to store calendars on this device, connect Google or Microsoft, or hook up any CalDAV server (Synology, Nextcloud, Radicale, iCloud).</source>
        <translation>Orvessa カレンダーのアカウントを追加すると、このデバイスにカレンダーを保存できます。Google や Microsoft への接続や、任意の CalDAV サーバー (Synology、Nextcloud、Radicale、iCloud) の追加もできます。</translation>
    </message>
    <message>
        <source>  Add Account…</source>
        <translation>  アカウントを追加…</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Orvessa アカウント</translation>
    </message>
    <message>
        <source>Manage your account</source>
        <translation>アカウントを管理</translation>
    </message>
    <message>
        <source>&amp;Import ICS File…</source>
        <translation>ICS ファイルを読み込む(&amp;M)…</translation>
    </message>
    <message>
        <source>&amp;Export Agenda PDF…</source>
        <translation>アジェンダを PDF に書き出す(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Find Events…</source>
        <translation>予定を検索(&amp;F)…</translation>
    </message>
    <message>
        <source>&amp;Compact Density</source>
        <translation>コンパクト表示(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <source>Detached &amp;Agenda Window</source>
        <translation>アジェンダを別ウィンドウで開く(&amp;A)</translation>
    </message>
    <message>
        <source>Detached &amp;Tasks Window</source>
        <translation>タスクを別ウィンドウで開く(&amp;T)</translation>
    </message>
    <message>
        <source>Detached &amp;Reminders Window</source>
        <translation>リマインダーを別ウィンドウで開く(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>Add &amp;Filter…</source>
        <translation>フィルターを追加(&amp;F)…</translation>
    </message>
    <message>
        <source>Add Calendar &amp;Group…</source>
        <translation>カレンダーグループを追加(&amp;G)…</translation>
    </message>
    <message>
        <source>Manage Calendar Gr&amp;oups…</source>
        <translation>カレンダーグループの管理(&amp;O)…</translation>
    </message>
    <message>
        <source>Manage Te&amp;mplates…</source>
        <translation>テンプレートの管理(&amp;M)…</translation>
    </message>
    <message>
        <source>&amp;Weather…</source>
        <translation>天気(&amp;W)…</translation>
    </message>
    <message>
        <source>&amp;What&apos;s New</source>
        <translation>新機能(&amp;W)</translation>
    </message>
    <message>
        <source>Send &amp;Feedback…</source>
        <translation>フィードバックを送る(&amp;F)…</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>更新を確認(&amp;U)…</translation>
    </message>
    <message>
        <source>&amp;About Orvessa Calendar</source>
        <translation>Orvessa カレンダーについて(&amp;A)</translation>
    </message>
    <message>
        <source>Import ICS file</source>
        <translation>ICS ファイルを読み込む</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>iCalendar ファイル (*.ics);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>About Orvessa Calendar</source>
        <translation>Orvessa カレンダーについて</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Orvessa Calendar&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Your calendars, tasks and reminders from every account in one place, kept on this device and in sync.&lt;/p&gt;&lt;p&gt;Built with Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Orvessa カレンダー&lt;/h3&gt;&lt;p&gt;バージョン %1&lt;/p&gt;&lt;p&gt;すべてのアカウントのカレンダー、タスク、リマインダーを 1 か所にまとめ、このデバイスに保存して同期します。&lt;/p&gt;&lt;p&gt;Qt %2 で構築されています。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Re-fetch every event and task from every account, ignoring saved sync tokens. Useful when items look stale or out of date.

Any unsynced local edits will be discarded in favour of the server&apos;s copy. Pending deletions are preserved. A calendar the server lists as empty is emptied here too.

Heavy accounts may take a minute or two and use more bandwidth than usual.</source>
        <translation>保存済みの同期トークンを無視して、すべてのアカウントのすべての予定とタスクを取得し直します。項目が古いままに見えるときに役立ちます。

同期されていないローカルの変更は破棄され、サーバー側の内容が優先されます。保留中の削除は保持されます。サーバーが空として返すカレンダーは、こちらでも空になります。

大きなアカウントでは 1～2 分かかり、通常より多くの通信量を使う場合があります。</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>コマンドパレット</translation>
    </message>
    <message>
        <source>Undo (drag/resize/delete)</source>
        <translation>元に戻す (ドラッグ/サイズ変更/削除)</translation>
    </message>
    <message>
        <source>Calendar A&amp;ccounts…</source>
        <translation>カレンダーアカウント(&amp;C)…</translation>
    </message>
    <message>
        <source>In&amp;vitations…</source>
        <translation>招待(&amp;I)…</translation>
    </message>
    <message>
        <source>O&amp;rvessa Account…</source>
        <translation>Orvessa アカウント(&amp;R)…</translation>
    </message>
    <message>
        <source>In&amp;vitations… (%1)</source>
        <translation>招待(&amp;I)… (%1)</translation>
    </message>
    <message>
        <source>Can no longer undo: %1</source>
        <translation>もう元に戻せません: %1</translation>
    </message>
</context>
<context>
    <name>ManageFiltersDialog</name>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>特定</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>薄く表示</translation>
    </message>
    <message>
        <source>Manage Filters</source>
        <translation>フィルターの管理</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Toggle the checkbox to enable / disable a filter. Drag a row to change priority (top of the list applies first). Use Edit to change conditions or Delete to remove it.</source>
        <translation>チェックボックスでフィルターのオン/オフを切り替えます。行をドラッグすると優先順位を変更できます (リストの上にあるものから適用されます)。条件の変更は「編集」、削除は「削除」で行います。</translation>
    </message>
    <message>
        <source>Add filter…</source>
        <translation>フィルターを追加…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>(no filters yet)</source>
        <translation>(フィルターはまだありません)</translation>
    </message>
    <message>
        <source>Delete filter?</source>
        <translation>フィルターを削除しますか?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>「%1」を削除しますか? 後で作り直すことができます。</translation>
    </message>
</context>
<context>
    <name>ManageSourcesDialog</name>
    <message>
        <source>%1 · sign in needed</source>
        <translation>%1 · サインインが必要</translation>
    </message>
    <message>
        <source>%1 · password needed</source>
        <translation>%1 · パスワードが必要</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>今すぐ同期</translation>
    </message>
    <message>
        <source>Refresh calendars</source>
        <translation>カレンダーを更新</translation>
    </message>
    <message>
        <source>Edit account…</source>
        <translation>アカウントを編集…</translation>
    </message>
    <message>
        <source>Add calendar…</source>
        <translation>カレンダーを追加…</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Remove account…</source>
        <translation>アカウントを削除…</translation>
    </message>
    <message>
        <source>Show this calendar in views</source>
        <translation>このカレンダーを表示に含める</translation>
    </message>
    <message>
        <source>Sign in to sync</source>
        <translation>同期するにはサインイン</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Edit calendar…</source>
        <translation>カレンダーを編集…</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>既定に設定</translation>
    </message>
    <message>
        <source>Remove calendar…</source>
        <translation>カレンダーを削除…</translation>
    </message>
    <message>
        <source>Calendar Accounts</source>
        <translation>カレンダーアカウント</translation>
    </message>
    <message>
        <source>  Add Account</source>
        <translation>  アカウントを追加</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Local Calendar…</source>
        <translation>ローカルカレンダー…</translation>
    </message>
    <message>
        <source>Orvessa…</source>
        <translation>Orvessa…</translation>
    </message>
    <message>
        <source>Google…</source>
        <translation>Google…</translation>
    </message>
    <message>
        <source>Microsoft…</source>
        <translation>Microsoft…</translation>
    </message>
    <message>
        <source>CalDAV Server…</source>
        <translation>CalDAV サーバー…</translation>
    </message>
    <message>
        <source>Subscription (ICS URL)…</source>
        <translation>購読 (ICS の URL)…</translation>
    </message>
    <message>
        <source>Orvessa account ready</source>
        <translation>Orvessa アカウントの準備ができました</translation>
    </message>
    <message>
        <source>You&apos;re signed in to Orvessa. Existing local calendars can be upgraded from each calendar&apos;s row.</source>
        <translation>Orvessa にサインインしました。既存のローカルカレンダーは、各カレンダーの行からアップグレードできます。</translation>
    </message>
    <message>
        <source>No accounts yet. Click &quot;Add Account&quot; below to get started.</source>
        <translation>アカウントはまだありません。下の「アカウントを追加」をクリックして始めましょう。</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>パスワードがありません</translation>
    </message>
    <message>
        <source>No saved password for this account.</source>
        <translation>このアカウントにはパスワードが保存されていません。</translation>
    </message>
    <message>
        <source>Refresh complete</source>
        <translation>更新が完了しました</translation>
    </message>
    <message>
        <source>No new calendars found.</source>
        <translation>新しいカレンダーは見つかりませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>Found %n new calendar(s).</source>
        <translation>
            <numerusform>新しいカレンダーが %n 件見つかりました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh failed</source>
        <translation>更新に失敗しました</translation>
    </message>
    <message numerus="yes">
        <source>Remove &quot;%1&quot; and its %n calendar(s)? Events from this account will be deleted from this device. Server data (if any) is left untouched.</source>
        <translation>
            <numerusform>「%1」とその %n 件のカレンダーを削除しますか? このアカウントの予定はこのデバイスから削除されます。サーバー上のデータ (ある場合) はそのまま残ります。</numerusform>
        </translation>
    </message>
    <message>
        <source>It is removed from your other devices signed in to your Orvessa account too.</source>
        <translation>Orvessa アカウントにサインインしているほかのデバイスからも削除されます。</translation>
    </message>
    <message>
        <source>Remove account?</source>
        <translation>アカウントを削除しますか?</translation>
    </message>
    <message>
        <source>Secrets kept</source>
        <translation>資格情報が残っています</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed, but its password or sign-in could not be deleted from the secret store. Unlock your desktop&apos;s keyring and delete it there.</source>
        <translation>「%1」は削除されましたが、パスワードまたはサインイン情報をシークレットストアから削除できませんでした。デスクトップのキーリングのロックを解除して、そこで削除してください。</translation>
    </message>
    <message>
        <source>Server refused delete (HTTP %1)</source>
        <translation>サーバーが削除を拒否しました (HTTP %1)</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>Could not delete on server</source>
        <translation>サーバー上で削除できませんでした</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted on the server: %2.</source>
        <translation>「%1」をサーバー上で削除できませんでした: %2。</translation>
    </message>
    <message>
        <source>The calendar still exists on the server. It has been disabled and will not sync. Re-enable it from the checkbox if you want it back.</source>
        <translation>カレンダーはサーバー上にまだあります。無効にしたので同期されません。元に戻すには、チェックボックスで再び有効にしてください。</translation>
    </message>
    <message>
        <source>CalDAV Server</source>
        <translation>CalDAV サーバー</translation>
    </message>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa カレンダー</translation>
    </message>
    <message>
        <source>Holiday Calendars…</source>
        <translation>祝日カレンダー…</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>サインイン…</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Google sign-in failed</source>
        <translation>Google へのサインインに失敗しました</translation>
    </message>
    <message>
        <source>Importing calendars from Google…</source>
        <translation>Google からカレンダーを読み込んでいます…</translation>
    </message>
    <message>
        <source>Google import failed</source>
        <translation>Google からの読み込みに失敗しました</translation>
    </message>
    <message>
        <source>Google reports no calendars on this account.</source>
        <translation>Google によると、このアカウントにはカレンダーがありません。</translation>
    </message>
    <message>
        <source>Could not save the Google account row.</source>
        <translation>Google アカウントを保存できませんでした。</translation>
    </message>
    <message>
        <source>Microsoft</source>
        <translation>Microsoft</translation>
    </message>
    <message>
        <source>Microsoft Account</source>
        <translation>Microsoft アカウント</translation>
    </message>
    <message>
        <source>Microsoft sign-in failed</source>
        <translation>Microsoft へのサインインに失敗しました</translation>
    </message>
    <message>
        <source>Importing calendars from Microsoft…</source>
        <translation>Microsoft からカレンダーを読み込んでいます…</translation>
    </message>
    <message>
        <source>Microsoft import failed</source>
        <translation>Microsoft からの読み込みに失敗しました</translation>
    </message>
    <message>
        <source>Microsoft reports no calendars on this account.</source>
        <translation>Microsoft によると、このアカウントにはカレンダーがありません。</translation>
    </message>
    <message>
        <source>Could not save the Microsoft account row.</source>
        <translation>Microsoft アカウントを保存できませんでした。</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>カレンダーがありません</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>The account row this sign-in was bound to no longer exists.</source>
        <translation>このサインインの対象だったアカウントはもう存在しません。</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser&apos;s sign-in gave no e-mail address. Nothing was changed: sign in as %1 to reconnect it.</source>
        <translation>このアカウントは %1 として接続されていますが、ブラウザでのサインインからメールアドレスが得られませんでした。何も変更されていません。再接続するには %1 としてサインインしてください。</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser signed in as %2. Nothing was changed: sign in as %1 to reconnect it, or add %2 as an account of its own.</source>
        <translation>このアカウントは %1 として接続されていますが、ブラウザでは %2 としてサインインしました。何も変更されていません。再接続するには %1 としてサインインするか、%2 を別のアカウントとして追加してください。</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>共有…</translation>
    </message>
    <message>
        <source>Couldn&apos;t prepare calendar</source>
        <translation>カレンダーを準備できませんでした</translation>
    </message>
    <message>
        <source>This device&apos;s calendars sync with another Orvessa user. Choose in the account window whether they go to the one signed in now.</source>
        <translation>このデバイスのカレンダーは別の Orvessa ユーザーと同期しています。現在サインインしているユーザーに移すかどうかをアカウント画面で選んでください。</translation>
    </message>
    <message>
        <source>Share Calendar</source>
        <translation>カレンダーを共有</translation>
    </message>
    <message>
        <source>Sharing: %1</source>
        <translation>共有: %1</translation>
    </message>
    <message>
        <source>People you share with see the same events and changes you do. Sharing doesn&apos;t merge calendars; they keep their own calendar list.</source>
        <translation>共有した相手には、あなたと同じ予定と変更が表示されます。共有してもカレンダーは統合されず、それぞれ自分のカレンダー一覧を保ちます。</translation>
    </message>
    <message>
        <source>Shared with</source>
        <translation>共有相手</translation>
    </message>
    <message>
        <source>Add people</source>
        <translation>ユーザーを追加</translation>
    </message>
    <message>
        <source>Not shared with anyone yet.</source>
        <translation>まだ誰とも共有していません。</translation>
    </message>
    <message>
        <source>Add family members or teammates to your Orvessa group first, then come back here to share calendars with them.</source>
        <translation>まず家族やチームのメンバーを Orvessa グループに追加してから、ここに戻ってカレンダーを共有してください。</translation>
    </message>
    <message>
        <source>Everyone in your group already has access</source>
        <translation>グループの全員がすでにアクセスできます</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>Remove access</source>
        <translation>アクセスを削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Couldn&apos;t share calendar</source>
        <translation>カレンダーを共有できませんでした</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove person</source>
        <translation>ユーザーを削除できませんでした</translation>
    </message>
    <message>
        <source>Stop sharing?</source>
        <translation>共有を停止しますか?</translation>
    </message>
    <message>
        <source>%1 will no longer see this calendar&apos;s events on any of their devices. Continue?</source>
        <translation>%1 はどのデバイスでもこのカレンダーの予定を見られなくなります。続行しますか?</translation>
    </message>
</context>
<context>
    <name>ManageTemplatesDialog</name>
    <message>
        <source>Event Templates</source>
        <translation>予定のテンプレート</translation>
    </message>
    <message>
        <source>Templates pre-fill the new-event form. Double-click to edit.</source>
        <translation>テンプレートは新しい予定のフォームに内容をあらかじめ入力します。ダブルクリックで編集します。</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>追加…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(タイトルなし)</translation>
    </message>
    <message>
        <source>Delete template?</source>
        <translation>テンプレートを削除しますか?</translation>
    </message>
    <message>
        <source>Delete the template &quot;%1&quot;? Events already created from it are unaffected.</source>
        <translation>テンプレート「%1」を削除しますか? このテンプレートから作成済みの予定には影響しません。</translation>
    </message>
</context>
<context>
    <name>ManageViewsDialog</name>
    <message>
        <source>Manage Calendar Groups</source>
        <translation>カレンダーグループの管理</translation>
    </message>
    <message>
        <source>Calendar Groups</source>
        <translation>カレンダーグループ</translation>
    </message>
    <message>
        <source>Drag a row to change the order groups appear in the picker. Use Edit to change which calendars a group includes, or Delete to remove a group.</source>
        <translation>行をドラッグすると、選択メニューでのグループの順序を変更できます。グループに含めるカレンダーの変更は「編集」、グループの削除は「削除」で行います。</translation>
    </message>
    <message>
        <source>Add group…</source>
        <translation>グループを追加…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>(no groups yet)</source>
        <translation>(グループはまだありません)</translation>
    </message>
    <message>
        <source>Built-in group</source>
        <translation>組み込みのグループ</translation>
    </message>
    <message>
        <source>&quot;All Calendars&quot; is the fallback group. It can be renamed but not deleted.</source>
        <translation>「All Calendars」は既定のグループです。名前は変更できますが、削除はできません。</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>グループを削除しますか?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>「%1」を削除しますか? 後で作り直すことができます。</translation>
    </message>
</context>
<context>
    <name>ManagerWrites</name>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>変更を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>MergeCalendarsDialog</name>
    <message>
        <source>Calendars Found on Another Device</source>
        <translation>ほかのデバイスでカレンダーが見つかりました</translation>
    </message>
    <message>
        <source>These local calendars match calendars that are already synced to your account. Pick what to do with each one before sync continues.</source>
        <translation>これらのローカルカレンダーは、アカウントと同期済みのカレンダーと一致します。同期を続ける前に、それぞれの扱いを選んでください。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Matches &quot;%1&quot; on your other device.</source>
        <translation>ほかのデバイスの「%1」と一致します。</translation>
    </message>
    <message>
        <source>Merge into synced calendar</source>
        <translation>同期済みのカレンダーに統合</translation>
    </message>
    <message>
        <source>Push local events into the existing Orvessa calendar. Best when this is the same calendar in two places.</source>
        <translation>ローカルの予定を既存の Orvessa カレンダーに送ります。同じカレンダーが 2 か所にある場合に最適です。</translation>
    </message>
    <message>
        <source>Keep separate</source>
        <translation>別々にする</translation>
    </message>
    <message>
        <source>Treat the local calendar as a different Orvessa calendar. You&apos;ll see both side by side after sync.</source>
        <translation>ローカルカレンダーを別の Orvessa カレンダーとして扱います。同期後は両方が並んで表示されます。</translation>
    </message>
    <message>
        <source>Discard local</source>
        <translation>ローカルを破棄</translation>
    </message>
    <message>
        <source>Drop the local copy and use the version from your other device. Local-only events on this calendar will be lost.</source>
        <translation>ローカルのコピーを破棄して、ほかのデバイスの内容を使います。このカレンダーにしかないローカルの予定は失われます。</translation>
    </message>
</context>
<context>
    <name>Microsoft::AuthService</name>
    <message>
        <source>Microsoft OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>このビルドには Microsoft の OAuth 認証情報が設定されていません。.env.example を参照してください。</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Microsoft sign-in callback: %1</source>
        <translation>Microsoft サインインのコールバック用にローカルポートを確保できませんでした: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Microsoft sign-in.</source>
        <translation>Microsoft サインインのためのシステムブラウザを起動できませんでした。</translation>
    </message>
    <message>
        <source>Microsoft denied the sign-in: %1</source>
        <translation>Microsoft がサインインを拒否しました: %1</translation>
    </message>
    <message>
        <source>Microsoft did not return an authorization code.</source>
        <translation>Microsoft から認可コードが返されませんでした。</translation>
    </message>
    <message>
        <source>Microsoft did not return an access token.</source>
        <translation>Microsoft からアクセストークンが返されませんでした。</translation>
    </message>
    <message>
        <source>Microsoft did not return a refresh token. Verify offline_access is in the scopes configured for this app.</source>
        <translation>Microsoft からリフレッシュトークンが返されませんでした。このアプリに設定されたスコープに offline_access が含まれているか確認してください。</translation>
    </message>
    <message>
        <source>Microsoft OAuth credentials are not configured.</source>
        <translation>Microsoft の OAuth 認証情報が設定されていません。</translation>
    </message>
    <message>
        <source>Microsoft&apos;s response had no access_token.</source>
        <translation>Microsoft の応答に access_token がありませんでした。</translation>
    </message>
</context>
<context>
    <name>Microsoft::CalendarClient</name>
    <message>
        <source>No Microsoft access token available.</source>
        <translation>Microsoft のアクセストークンがありません。</translation>
    </message>
    <message>
        <source>Microsoft&apos;s calendar list could not be read: %1</source>
        <translation>Microsoft のカレンダー一覧を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected /me/calendars (HTTP %1): %2</source>
        <translation>Microsoft が /me/calendars を拒否しました (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Microsoft pointed the rest of the calendar list to another address (%1); it was not followed, so nothing was imported.</source>
        <translation>Microsoft がカレンダー一覧の続きを別のアドレス (%1) に示しました。そのアドレスには従わなかったため、何も読み込まれていません。</translation>
    </message>
    <message>
        <source>Microsoft pointed the event list to another address (%1); it was not followed.</source>
        <translation>Microsoft が予定一覧を別のアドレス (%1) に向けました。そのアドレスには接続していません。</translation>
    </message>
    <message>
        <source>Microsoft&apos;s event list could not be read: %1</source>
        <translation>Microsoft の予定一覧を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected events list (HTTP %1): %2</source>
        <translation>Microsoft が予定一覧を拒否しました (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Microsoft access token.</source>
        <translation>Microsoft のアクセストークンがありません。</translation>
    </message>
    <message>
        <source>Microsoft pointed the occurrences of a series to another address (%1); it was not followed.</source>
        <translation>Microsoft が繰り返しの予定の一覧を別のアドレス (%1) に向けました。そのアドレスには接続していません。</translation>
    </message>
    <message>
        <source>Microsoft did not answer %1: %2</source>
        <translation>Microsoft が %1 に応答しませんでした: %2</translation>
    </message>
    <message>
        <source>Microsoft rejected %1 (HTTP %2): %3</source>
        <translation>Microsoft が %1 を拒否しました (HTTP %2): %3</translation>
    </message>
</context>
<context>
    <name>Microsoft::EventMapper</name>
    <message>
        <source>Untitled Event</source>
        <translation>無題の予定</translation>
    </message>
</context>
<context>
    <name>Microsoft::GraphRecurrence::Builder</name>
    <message>
        <source>Microsoft 365 can&apos;t store this repeat rule (%1).</source>
        <translation>Microsoft 365 はこの繰り返しルールを保存できません (%1)。</translation>
    </message>
</context>
<context>
    <name>Microsoft::SyncClient</name>
    <message>
        <source>Microsoft accounts can&apos;t take back a response. Accept, decline, or answer tentatively instead.</source>
        <translation>Microsoft アカウントでは返信を取り消せません。代わりに、参加、辞退、または未定で返信してください。</translation>
    </message>
    <message>
        <source>No saved Microsoft credentials. Sign in again.</source>
        <translation>保存された Microsoft の認証情報がありません。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Microsoft token refresh failed: %1</source>
        <translation>Microsoft トークンの更新に失敗しました: %1</translation>
    </message>
    <message>
        <source>Microsoft would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Microsoft は「%1」の予定を一覧表示しませんでした (HTTP 410)。</translation>
    </message>
    <message>
        <source>Microsoft 365 has no occurrence of its series at that time, so the change stays here.</source>
        <translation>Microsoft 365 にはその時刻の繰り返しの予定がないため、変更はこのコンピューターに残ります。</translation>
    </message>
    <message numerus="yes">
        <source>Microsoft asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Microsoft から要求を減らすよう求められました: %n 件の変更は次回の同期で送信されます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MonthGridWidget</name>
    <message>
        <source>+%1 more</source>
        <translation>他 %1 件</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Reminder</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>Due soon</source>
        <translation>まもなく期限</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>今日が期限</translation>
    </message>
    <message>
        <source>Due soon (%1)</source>
        <translation>まもなく期限 (%1)</translation>
    </message>
    <message>
        <source>Due now (%1)</source>
        <translation>期限です (%1)</translation>
    </message>
    <message>
        <source>Starting now (%1)</source>
        <translation>まもなく開始 (%1)</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes (%1)</source>
        <translation>
            <numerusform>%n 分後 (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %nh (%1)</source>
        <translation>
            <numerusform>%n 時間後 (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>明日 %1</translation>
    </message>
    <message>
        <source>Test reminder</source>
        <translation>テストリマインダー</translation>
    </message>
    <message>
        <source>If you can see this, your desktop notifications are wired up correctly. Real reminders look just like this one.</source>
        <translation>これが表示されていれば、デスクトップ通知は正しく設定されています。実際のリマインダーもこのように表示されます。</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>Overdue (%1)</source>
        <translation>期限切れ (%1)</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>%1 に開始</translation>
    </message>
</context>
<context>
    <name>OAuthProgressDialog</name>
    <message>
        <source>Sign in to %1</source>
        <translation>%1 にサインイン</translation>
    </message>
    <message>
        <source>Continue sign-in in your browser</source>
        <translation>ブラウザでサインインを続けてください</translation>
    </message>
    <message>
        <source>Orvessa Calendar opened your default browser to sign in to %1. Once you finish there, the app will pick up automatically.

If your browser didn&apos;t open, or you closed the tab by mistake, click Cancel and try again.</source>
        <translation>Orvessa Calendar は %1 にサインインするために既定のブラウザを開きました。ブラウザでの操作が終わると、アプリが自動的に続行します。

ブラウザが開かなかった場合や、誤ってタブを閉じてしまった場合は、「キャンセル」をクリックしてもう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>OAuthService</name>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>サインインをキャンセルしました。</translation>
    </message>
    <message>
        <source>Sign-in state mismatch. The redirect didn&apos;t match our request; please try again.</source>
        <translation>サインインの状態が一致しません。リダイレクトがこちらの要求と一致しませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Token exchange failed: %1</source>
        <translation>トークンの交換に失敗しました: %1</translation>
    </message>
    <message>
        <source>Token exchange failed (HTTP %1): %2</source>
        <translation>トークンの交換に失敗しました (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Token refresh failed: %1</source>
        <translation>トークンの更新に失敗しました: %1</translation>
    </message>
    <message>
        <source>Token refresh failed (HTTP %1): %2</source>
        <translation>トークンの更新に失敗しました (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>Orvessa::CalendarUpgradeService</name>
    <message>
        <source>Calendar&apos;s account is missing</source>
        <translation>カレンダーのアカウントがありません</translation>
    </message>
    <message>
        <source>Only Orvessa-native calendars can be upgraded</source>
        <translation>クラウドに移せるのは Orvessa 自身のカレンダーだけです</translation>
    </message>
    <message>
        <source>Calendar is already on Orvessa</source>
        <translation>カレンダーはすでに Orvessa にあります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>「%1」には使用できるクラウドのアドレスがありません</translation>
    </message>
    <message>
        <source>Server registration failed (no answer from the server)</source>
        <translation>サーバーへの登録に失敗しました (サーバーから応答がありません)</translation>
    </message>
    <message>
        <source>Server registration failed (HTTP %1)</source>
        <translation>サーバーへの登録に失敗しました (HTTP %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」をこのコンピューターに保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>Orvessa::SharingBackend</name>
    <message>
        <source>Not signed in</source>
        <translation>サインインしていません</translation>
    </message>
    <message>
        <source>Sharing failed (unusable id)</source>
        <translation>共有に失敗しました (使用できない ID)</translation>
    </message>
    <message>
        <source>Sharing failed (no answer from the server)</source>
        <translation>共有に失敗しました (サーバーから応答がありません)</translation>
    </message>
    <message>
        <source>Sharing failed (HTTP %1)</source>
        <translation>共有に失敗しました (HTTP %1)</translation>
    </message>
</context>
<context>
    <name>Orvessa::SyncClient</name>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>「%1」には使えるクラウドのアドレスがありません</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (no answer from the server)</source>
        <translation>カレンダーを Orvessa に登録できませんでした（サーバーから応答がありません）</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (HTTP %1)</source>
        <translation>カレンダーを Orvessa に登録できませんでした（HTTP %1）</translation>
    </message>
    <message>
        <source>Orvessa pull failed (HTTP %1)</source>
        <translation>Orvessa からの取得に失敗しました（HTTP %1）</translation>
    </message>
    <message>
        <source>Orvessa pull failed (unreadable answer)</source>
        <translation>Orvessa からの取得に失敗しました（応答を読めません）</translation>
    </message>
    <message>
        <source>Orvessa pull failed (no answer from the server)</source>
        <translation>Orvessa からの取得に失敗しました（サーバーから応答がありません）</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」の予定をこのコンピューターに保存できませんでした。</translation>
    </message>
    <message>
        <source>Orvessa push: %1 event(s) failed</source>
        <translation>Orvessa への送信: %1 件の予定が失敗しました</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AccountScreen</name>
    <message>
        <source>Open Account Website</source>
        <translation>アカウントのウェブサイトを開く</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>サインイン…</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Orvessa アカウント</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>You are signed in.</source>
        <translation>サインインしています。</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>サインインしています…</translation>
    </message>
    <message>
        <source>You are not signed in.</source>
        <translation>サインインしていません。</translation>
    </message>
    <message>
        <source>This device&apos;s calendars were synced with %1. Nothing of them goes to %2 until you choose: use them with %2, or sign out.</source>
        <translation>この端末のカレンダーは %1 と同期されていました。選ぶまで %2 には何も送られません: %2 で使うか、サインアウトしてください。</translation>
    </message>
    <message>
        <source>Use this device&apos;s calendars with %1</source>
        <translation>この端末のカレンダーを %1 で使う</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AuthClient</name>
    <message>
        <source>No sign-in service is set up for this program.</source>
        <translation>このプログラムにはサインインサービスが設定されていません。</translation>
    </message>
    <message>
        <source>Could not reach the sign-in service: %1</source>
        <translation>サインインサービスに接続できませんでした: %1</translation>
    </message>
    <message>
        <source>The email address or password is not correct.</source>
        <translation>メールアドレスまたはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The sign-in service sent an answer that could not be read.</source>
        <translation>サインインサービスから読み取れない応答が返されました。</translation>
    </message>
    <message>
        <source>The sign-in service returned HTTP %1.</source>
        <translation>サインインサービスが HTTP %1 を返しました。</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::LoginWindow</name>
    <message>
        <source>Sign in to Orvessa</source>
        <translation>Orvessa にサインイン</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Enter your email address and password.</source>
        <translation>メールアドレスとパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>サインインしています…</translation>
    </message>
</context>
<context>
    <name>OrvoFeedback::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送る</translation>
    </message>
    <message>
        <source>Write your message below. &quot;Write E-mail&quot; opens your e-mail program with it; it is sent only when you send it there.</source>
        <translation>下にメッセージを書いてください。「メールを書く」でメールプログラムに渡します。送信されるのは、そこで送信したときだけです。</translation>
    </message>
    <message>
        <source>This build has no address to send feedback to. Write your message below and copy it to pass it on yourself.</source>
        <translation>このビルドにはフィードバックの送り先がありません。下にメッセージを書き、コピーしてご自身でお送りください。</translation>
    </message>
    <message>
        <source>What works well, what does not, what you would like to see…</source>
        <translation>うまく動くこと、動かないこと、ほしい機能…</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードにコピー</translation>
    </message>
    <message>
        <source>The message is on the clipboard.</source>
        <translation>メッセージをクリップボードにコピーしました。</translation>
    </message>
    <message>
        <source>Write E-mail…</source>
        <translation>メールを書く…</translation>
    </message>
    <message>
        <source>Your e-mail program has the message; send it from there.</source>
        <translation>メールプログラムにメッセージを渡しました。そこから送信してください。</translation>
    </message>
    <message>
        <source>No e-mail program could be opened. Copy the message instead.</source>
        <translation>メールプログラムを開けませんでした。代わりにメッセージをコピーしてください。</translation>
    </message>
    <message>
        <source>%1 %2, Qt %3, %4</source>
        <translation>%1 %2、Qt %3、%4</translation>
    </message>
    <message>
        <source>Feedback on %1 %2</source>
        <translation>%1 %2 へのフィードバック</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate</name>
    <message>
        <source>Updates are not available in this build.</source>
        <translation>このビルドでは更新を利用できません。</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>更新を確認しています…</translation>
    </message>
    <message>
        <source>Update check failed: %1</source>
        <translation>更新の確認に失敗しました: %1</translation>
    </message>
    <message>
        <source>%1 is up to date (version %2).</source>
        <translation>%1 は最新です (バージョン %2)。</translation>
    </message>
    <message>
        <source>Release notes are not available in this build.</source>
        <translation>このビルドではリリースノートを利用できません。</translation>
    </message>
    <message>
        <source>Loading release notes…</source>
        <translation>リリースノートを読み込んでいます…</translation>
    </message>
    <message>
        <source>Could not load the release notes: %1</source>
        <translation>リリースノートを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>What&apos;s New in %1 %2</source>
        <translation>%1 %2 の新機能</translation>
    </message>
    <message>
        <source>This version has no release notes.</source>
        <translation>このバージョンにはリリースノートがありません。</translation>
    </message>
    <message>
        <source>No release notes were found for version %1.</source>
        <translation>バージョン %1 のリリースノートが見つかりませんでした。</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::Client</name>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>更新サーバーから時間内に応答がありませんでした。</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>サーバーが HTTP %1 を返しました</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>更新フィードを読み取れませんでした。</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::UpdateDialog</name>
    <message>
        <source>Update Available</source>
        <translation>更新があります</translation>
    </message>
    <message>
        <source>%1 %2 is available. You have version %3.</source>
        <translation>%1 %2 が利用できます。お使いのバージョンは %3 です。</translation>
    </message>
    <message>
        <source>The download page opens in your web browser.</source>
        <translation>ダウンロードページがウェブブラウザーで開きます。</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>ダウンロードページを開く</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>後で</translation>
    </message>
</context>
<context>
    <name>PdfExportDialog</name>
    <message>
        <source>Export Agenda PDF</source>
        <translation>アジェンダを PDF に書き出す</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Agenda</source>
        <translation>Orvessa カレンダー — アジェンダ</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>タイトル(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>開始(&amp;F):</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>終了(&amp;O):</translation>
    </message>
    <message>
        <source>Events use the active View&apos;s calendars, filtered through your current filter rules — the PDF mirrors what&apos;s on screen.</source>
        <translation>予定は有効なカレンダーグループのカレンダーから、現在のフィルタールールを通して取り出されます。PDF は画面の表示どおりになります。</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>PDF を保存…</translation>
    </message>
    <message>
        <source>Range invalid</source>
        <translation>期間が無効です</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>終了日が開始日より前です。</translation>
    </message>
    <message>
        <source>Save Agenda PDF</source>
        <translation>アジェンダの PDF を保存</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF ドキュメント (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>書き出しに失敗しました</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>%1 を書き込めませんでした。</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>書き出しました</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n event(s) to %1.</source>
        <translation>
            <numerusform>%n 件の予定を %1 に書き出しました。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProviderHttp</name>
    <message>
        <source>The server sent the request on to %1, which was refused: only its own address may receive it.</source>
        <translation>サーバーが要求を %1 に転送しようとしたため拒否しました。要求を受け取れるのはサーバー自身のアドレスだけです。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1th</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>%1st</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>%1nd</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>%1rd</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>first</source>
        <translation>第1</translation>
    </message>
    <message>
        <source>second</source>
        <translation>第2</translation>
    </message>
    <message>
        <source>third</source>
        <translation>第3</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>第4</translation>
    </message>
    <message>
        <source>fifth</source>
        <translation>第5</translation>
    </message>
    <message>
        <source>last</source>
        <translation>最終</translation>
    </message>
    <message>
        <source>second-to-last</source>
        <translation>最後から2番目の</translation>
    </message>
    <message>
        <source>%1th-from-last</source>
        <translation>最後から%1番目の</translation>
    </message>
    <message>
        <source>Repeats daily</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>%1日ごと</translation>
    </message>
    <message>
        <source>Repeats weekly</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>%1週間ごと</translation>
    </message>
    <message>
        <source>Repeats monthly</source>
        <translation>毎月</translation>
    </message>
    <message>
        <source>Every %1 months</source>
        <translation>%1か月ごと</translation>
    </message>
    <message>
        <source>Repeats yearly</source>
        <translation>毎年</translation>
    </message>
    <message>
        <source>Every %1 years</source>
        <translation>%1年ごと</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>on the %1 %2</source>
        <translation>%1%2曜日</translation>
    </message>
    <message>
        <source>on the %1</source>
        <translation>%1</translation>
    </message>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n回</numerusform>
        </translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>%1まで</translation>
    </message>
    <message>
        <source>At time of event</source>
        <translation>予定の開始時刻</translation>
    </message>
    <message>
        <source>%1 min before</source>
        <translation>%1分前</translation>
    </message>
    <message>
        <source>%1 hour(s) before</source>
        <translation>%1時間前</translation>
    </message>
    <message>
        <source>%1 day(s) before</source>
        <translation>%1日前</translation>
    </message>
    <message>
        <source>%1 min after the start</source>
        <translation>開始の%1分後</translation>
    </message>
    <message>
        <source>%1 hour(s) after the start</source>
        <translation>開始の%1時間後</translation>
    </message>
    <message>
        <source>%1 day(s) after the start</source>
        <translation>開始の%1日後</translation>
    </message>
    <message>
        <source>Pattern Match</source>
        <translation>テキストのパターン</translation>
    </message>
    <message>
        <source>Filter events matching text patterns</source>
        <translation>テキストのパターンに一致する予定をフィルター</translation>
    </message>
    <message>
        <source>Time-Based</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Filter events at specific times</source>
        <translation>特定の時刻の予定をフィルター</translation>
    </message>
    <message>
        <source>Specific Event</source>
        <translation>特定の予定</translation>
    </message>
    <message>
        <source>Filter a specific recurring event</source>
        <translation>特定の繰り返しの予定をフィルター</translation>
    </message>
    <message>
        <source>All-Day Events</source>
        <translation>終日の予定</translation>
    </message>
    <message>
        <source>Filter all-day events</source>
        <translation>終日の予定をフィルター</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>火</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>木</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>金</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>QuickAdd</name>
    <message>
        <source>Type what to add first.</source>
        <translation>先に追加する内容を入力してください。</translation>
    </message>
    <message>
        <source>That date does not exist; nothing was added.</source>
        <translation>その日付は存在しません。何も追加されませんでした。</translation>
    </message>
    <message>
        <source>There is no calendar to add to; add a calendar first.</source>
        <translation>追加先のカレンダーがありません。先にカレンダーを追加してください。</translation>
    </message>
    <message>
        <source>Every calendar is read-only; nothing was added.</source>
        <translation>すべてのカレンダーが読み取り専用です。何も追加されませんでした。</translation>
    </message>
    <message>
        <source>No writable calendar can hold tasks; nothing was added.</source>
        <translation>タスクを保存できる書き込み可能なカレンダーがありません。何も追加されませんでした。</translation>
    </message>
    <message>
        <source>The item could not be saved.</source>
        <translation>項目を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QuickAddDialog</name>
    <message>
        <source>Quick Add</source>
        <translation>クイック追加</translation>
    </message>
    <message>
        <source>Type an event or reminder in plain English.</source>
        <translation>予定やリマインダーを簡単な英語で入力してください。</translation>
    </message>
    <message>
        <source>e.g. &quot;lunch Thursday 1pm&quot;</source>
        <translation>例: 「lunch Thursday 1pm」</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>No due date</source>
        <translation>期限なし</translation>
    </message>
    <message>
        <source>To-do</source>
        <translation>ToDo</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>予定</translation>
    </message>
    <message>
        <source>Couldn&apos;t save event</source>
        <translation>予定を保存できませんでした</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditDialog</name>
    <message>
        <source>Recurrence</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>毎月</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>毎年</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻度</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>On day of the month</source>
        <translation>日付を指定</translation>
    </message>
    <message>
        <source>of every month</source>
        <translation>日 (毎月)</translation>
    </message>
    <message>
        <source>On the nth weekday</source>
        <translation>第 n 曜日を指定</translation>
    </message>
    <message>
        <source>first</source>
        <translation>第1</translation>
    </message>
    <message>
        <source>second</source>
        <translation>第2</translation>
    </message>
    <message>
        <source>third</source>
        <translation>第3</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>第4</translation>
    </message>
    <message>
        <source>last</source>
        <translation>最終</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>After</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>回で終了</translation>
    </message>
    <message>
        <source>On</source>
        <translation>終了日</translation>
    </message>
    <message>
        <source>day</source>
        <translation>日ごと</translation>
    </message>
    <message>
        <source>days</source>
        <translation>日ごと</translation>
    </message>
    <message>
        <source>month</source>
        <translation>か月ごと</translation>
    </message>
    <message>
        <source>months</source>
        <translation>か月ごと</translation>
    </message>
    <message>
        <source>year</source>
        <translation>年ごと</translation>
    </message>
    <message>
        <source>years</source>
        <translation>年ごと</translation>
    </message>
    <message>
        <source>week</source>
        <translation>週間ごと</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>週間ごと</translation>
    </message>
</context>
<context>
    <name>RecurringEditScopeDialog</name>
    <message>
        <source>Edit Recurring Event</source>
        <translation>繰り返しの予定を編集</translation>
    </message>
    <message>
        <source>Edit &quot;%1&quot;</source>
        <translation>「%1」を編集</translation>
    </message>
    <message>
        <source>This event repeats. Apply your changes to:</source>
        <translation>この予定は繰り返します。変更の適用先:</translation>
    </message>
    <message>
        <source>This event only</source>
        <translation>この予定のみ</translation>
    </message>
    <message>
        <source>Only this occurrence is changed; the rest of the series stays as it was.</source>
        <translation>この回だけを変更します。シリーズの他の回はそのままです。</translation>
    </message>
    <message>
        <source>This and following events</source>
        <translation>この予定以降</translation>
    </message>
    <message>
        <source>This occurrence and every later one inherit the change. Past occurrences keep their original times.</source>
        <translation>この回とそれ以降のすべての回に変更が適用されます。過去の回は元の時刻のままです。</translation>
    </message>
    <message>
        <source>All events in the series</source>
        <translation>シリーズのすべての予定</translation>
    </message>
    <message>
        <source>The master event shifts; every occurrence — past and future — moves with it.</source>
        <translation>元の予定が移動し、過去と今後のすべての回も一緒に移動します。</translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message>
        <source>At time of event</source>
        <translation>予定の開始時刻</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n分前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n時間前</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1分前</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n日前</numerusform>
        </translation>
    </message>
    <message>
        <source>1 day after the start</source>
        <translation>開始の1日後</translation>
    </message>
    <message>
        <source>%1 days after the start</source>
        <translation>開始の%1日後</translation>
    </message>
    <message>
        <source>1 hour after the start</source>
        <translation>開始の1時間後</translation>
    </message>
    <message>
        <source>%1 hours after the start</source>
        <translation>開始の%1時間後</translation>
    </message>
    <message>
        <source>1 minute after the start</source>
        <translation>開始の1分後</translation>
    </message>
    <message>
        <source>%1 minutes after the start</source>
        <translation>開始の%1分後</translation>
    </message>
</context>
<context>
    <name>RemindersPane</name>
    <message>
        <source>No reminders yet</source>
        <translation>リマインダーはまだありません</translation>
    </message>
    <message>
        <source>Add a reminder to get a nudge at the time you set.</source>
        <translation>リマインダーを追加すると、設定した時刻にお知らせします。</translation>
    </message>
    <message>
        <source>+ New Reminder</source>
        <translation>+ 新しいリマインダー</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Delete all completed reminders</source>
        <translation>完了したリマインダーをすべて削除</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Show completed reminders</source>
        <translation>完了したリマインダーを表示</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>今後</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>日付なし</translation>
    </message>
    <message>
        <source>Delete reminder?</source>
        <translation>リマインダーを削除しますか?</translation>
    </message>
    <message>
        <source>Clear completed reminders?</source>
        <translation>完了したリマインダーを消去しますか?</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n completed reminder(s)? This cannot be undone.</source>
        <translation>
            <numerusform>完了したリマインダー %n 件をすべて削除しますか? この操作は元に戻せません。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyTimeout</name>
    <message numerus="yes">
        <source>No answer from the server within %n second(s).</source>
        <translation>
            <numerusform>%n 秒以内にサーバーから応答がありませんでした。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server took longer than %n second(s) to answer.</source>
        <translation>
            <numerusform>サーバーの応答に %n 秒以上かかりました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s answer is larger than %n MB and was not read.</source>
        <translation>
            <numerusform>サーバーの応答が %n MB を超えているため、読み込みませんでした。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RruleFormat</name>
    <message>
        <source>Mon</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>火</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>木</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>金</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (終日)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Search events by title, location, or notes…</source>
        <translation>タイトル、場所、メモで予定を検索…</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>期間:</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>全期間</translation>
    </message>
    <message>
        <source>Past 30 days</source>
        <translation>過去 30 日間</translation>
    </message>
    <message>
        <source>Past 90 days</source>
        <translation>過去 90 日間</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>今後 30 日間</translation>
    </message>
    <message>
        <source>Next 12 months</source>
        <translation>今後 12 か月</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>Type to search.</source>
        <translation>入力すると検索します。</translation>
    </message>
    <message>
        <source>Keep typing…</source>
        <translation>続けて入力してください…</translation>
    </message>
    <message>
        <source>No matches in this range.</source>
        <translation>この期間に一致する予定はありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s).</source>
        <translation>
            <numerusform>%n 件見つかりました。</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Up to date</source>
        <translation>最新の状態です</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>同期しています…</translation>
    </message>
    <message>
        <source>Sync failed; will retry.</source>
        <translation>同期に失敗しました。あとで再試行します。</translation>
    </message>
    <message>
        <source>Sign-in expired. Please sign in again.</source>
        <translation>サインインの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Offline. Will sync when reconnected.</source>
        <translation>オフラインです。再接続したら同期します。</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>テーマ(&amp;T)</translation>
    </message>
    <message>
        <source>Use default</source>
        <translation>既定に戻す</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>アクセントカラー</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>X-Large</source>
        <translation>特大</translation>
    </message>
    <message>
        <source>&amp;Font size</source>
        <translation>文字サイズ(&amp;F)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>システムの既定</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Week starts on</source>
        <translation>週の始まり</translation>
    </message>
    <message>
        <source>to</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Workday hours</source>
        <translation>勤務時間</translation>
    </message>
    <message>
        <source>Show week numbers in mini-cal</source>
        <translation>ミニカレンダーに週番号を表示</translation>
    </message>
    <message>
        <source>Default for new events</source>
        <translation>新しい予定の既定</translation>
    </message>
    <message>
        <source>Default for new tasks</source>
        <translation>新しいタスクの既定</translation>
    </message>
    <message>
        <source>(use first available)</source>
        <translation>(最初に使えるものを使用)</translation>
    </message>
    <message>
        <source>(use last calendar)</source>
        <translation>(前回のカレンダーを使用)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>12-hour (1:30 PM)</source>
        <translation>12 時間制 (1:30 PM)</translation>
    </message>
    <message>
        <source>24-hour (13:30)</source>
        <translation>24 時間制 (13:30)</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>時刻の形式</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Show weather in calendar headers</source>
        <translation>カレンダーの見出しに天気を表示</translation>
    </message>
    <message>
        <source>Configure location and units…</source>
        <translation>場所と単位を設定…</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>ログイン時に開く</translation>
    </message>
    <message>
        <source>Launch Orvessa Calendar to the system tray when you log in so calendars keep syncing without you needing to open the window.</source>
        <translation>ログイン時に Orvessa カレンダーをシステムトレイで起動し、ウィンドウを開かなくてもカレンダーの同期を続けます。</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>トレイに閉じる</translation>
    </message>
    <message>
        <source>When enabled, clicking the window&apos;s close button hides the window to the system tray instead of quitting. Use File → Quit to actually exit.</source>
        <translation>オンにすると、ウィンドウの閉じるボタンで終了せず、システムトレイに隠します。本当に終了するには ファイル → 終了 を使ってください。</translation>
    </message>
    <message>
        <source>Start minimized to tray</source>
        <translation>トレイに最小化して起動</translation>
    </message>
    <message>
        <source>Launch directly to the tray without showing the window — pair with Open at login for a fully background-running app.</source>
        <translation>ウィンドウを表示せずにトレイで直接起動します。「ログイン時に開く」と組み合わせると、完全にバックグラウンドで動作します。</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Ask me each time</source>
        <translation>毎回確認する</translation>
    </message>
    <message>
        <source>Create a new event from the task</source>
        <translation>タスクから新しい予定を作成</translation>
    </message>
    <message>
        <source>Set the task&apos;s start date</source>
        <translation>タスクの開始日を設定</translation>
    </message>
    <message>
        <source>Set the task&apos;s due date</source>
        <translation>タスクの期限を設定</translation>
    </message>
    <message>
        <source>When you drag a task from the Tasks pane onto the calendar, Orvessa can create a new event from it, fill in the task&apos;s start or due date based on where you dropped it, or ask you each time.</source>
        <translation>タスク欄から予定表にタスクをドラッグすると、Orvessa はそのタスクから新しい予定を作成するか、ドロップした位置に合わせてタスクの開始日や期限を設定するか、毎回確認します。</translation>
    </message>
    <message>
        <source>Drop a task onto the calendar:</source>
        <translation>タスクを予定表にドロップしたとき:</translation>
    </message>
    <message>
        <source>Cross-device sync</source>
        <translation>デバイス間の同期</translation>
    </message>
    <message>
        <source>Pick what syncs through your Orvessa account to your other devices. Calendar events from Google, Microsoft, and CalDAV servers sync directly with those services and aren&apos;t affected by these toggles.</source>
        <translation>Orvessa アカウントを通じてほかのデバイスと同期する項目を選びます。Google、Microsoft、CalDAV サーバーの予定はそれぞれのサービスと直接同期されるため、これらの設定の影響を受けません。</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>カレンダーグループ</translation>
    </message>
    <message>
        <source>Event templates</source>
        <translation>予定のテンプレート</translation>
    </message>
    <message>
        <source>App preferences (theme, time format, etc.)</source>
        <translation>アプリの設定 (テーマ、時刻の形式など)</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>今すぐ同期</translation>
    </message>
    <message>
        <source>Sign in to your Orvessa account to start syncing.</source>
        <translation>同期を始めるには Orvessa アカウントにサインインしてください。</translation>
    </message>
    <message>
        <source>Default accent (%1). Click to override.</source>
        <translation>既定のアクセントカラー (%1)。クリックすると変更できます。</translation>
    </message>
    <message>
        <source>Custom accent (%1). Click to change.</source>
        <translation>カスタムのアクセントカラー (%1)。クリックすると変更できます。</translation>
    </message>
    <message>
        <source>Accounts (CalDAV servers, feeds, Google and Microsoft)</source>
        <translation>アカウント（CalDAV サーバー、購読、Google、Microsoft）</translation>
    </message>
    <message>
        <source>Servers, user names and subscriptions reach your other devices; passwords and sign-ins stay on each device.</source>
        <translation>サーバー、ユーザー名、購読はほかのデバイスに届きます。パスワードとサインインは各デバイスに残ります。</translation>
    </message>
</context>
<context>
    <name>StatusPills</name>
    <message>
        <source>Manage filters</source>
        <translation>フィルターの管理</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need sign-in</source>
        <translation>
            <numerusform>%n 件のアカウントでサインインが必要</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and sign in.</source>
        <translation>クリックするとカレンダーアカウントが開き、サインインできます。</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need password</source>
        <translation>
            <numerusform>%n 件のアカウントでパスワードが必要</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and re-enter the password.</source>
        <translation>クリックするとカレンダーアカウントが開き、パスワードを入力し直せます。</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need attention</source>
        <translation>
            <numerusform>%n 件のアカウントに対応が必要</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and resolve the issues.</source>
        <translation>クリックするとカレンダーアカウントが開き、問題を解決できます。</translation>
    </message>
    <message>
        <source>No filters</source>
        <translation>フィルターなし</translation>
    </message>
    <message numerus="yes">
        <source>%n filter(s) applied</source>
        <translation>
            <numerusform>%n 件のフィルターを適用中</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden</source>
        <translation>
            <numerusform>%n 件を非表示</numerusform>
        </translation>
    </message>
    <message>
        <source>Disable all filters</source>
        <translation>すべてのフィルターをオフ</translation>
    </message>
    <message>
        <source>Enable all filters</source>
        <translation>すべてのフィルターをオン</translation>
    </message>
    <message>
        <source>Add Filter…</source>
        <translation>フィルターを追加…</translation>
    </message>
    <message>
        <source>Manage Filters…</source>
        <translation>フィルターの管理…</translation>
    </message>
    <message>
        <source>Click to choose which version of each event to keep.</source>
        <translation>クリックすると、各予定で残す版を選べます。</translation>
    </message>
    <message numerus="yes">
        <source>%n sync conflict(s)</source>
        <translation>
            <numerusform>%n 件の同期の競合</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncOrchestrator</name>
    <message>
        <source>Synced %1 events</source>
        <translation>%1 件の予定を同期しました</translation>
    </message>
    <message numerus="yes">
        <source>Discovered %n new calendar(s).</source>
        <translation>
            <numerusform>新しいカレンダーが %n 件見つかりました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing %1 account(s)…</source>
        <translation>%1 件のアカウントを同期しています…</translation>
    </message>
    <message>
        <source>All caught up, nothing waiting to sync.</source>
        <translation>すべて最新です。同期待ちの項目はありません。</translation>
    </message>
    <message>
        <source>No sync accounts configured. Add one in Calendar Accounts.</source>
        <translation>同期するアカウントが設定されていません。カレンダーアカウントで追加してください。</translation>
    </message>
    <message numerus="yes">
        <source>Cleared %n calendar sync token(s), running full sync…</source>
        <translation>
            <numerusform>カレンダーの同期トークンを %n 件消去しました。完全同期を実行しています…</numerusform>
        </translation>
    </message>
    <message>
        <source>Password missing</source>
        <translation>パスワードがありません</translation>
    </message>
</context>
<context>
    <name>SyncRunReport</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>「%1」: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n 件の項目を同期できませんでした: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) failed to save locally; will retry next sync.</source>
        <translation>
            <numerusform>%n 件の予定をローカルに保存できませんでした。次回の同期で再試行します。</numerusform>
        </translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>「%1」の予定をこのコンピューターに保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>TaskDetailsPopover</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>サブタスクを追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(無題のタスク)</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(無題の予定)</translation>
    </message>
    <message>
        <source>Linked event:</source>
        <translation>リンクされた予定:</translation>
    </message>
    <message>
        <source>Linked events:</source>
        <translation>リンクされた予定:</translation>
    </message>
    <message>
        <source>Mark incomplete</source>
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Mark complete</source>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>タスクを削除しますか?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>「%1」を削除しますか? この操作は元に戻せません。</translation>
    </message>
</context>
<context>
    <name>TaskDropHandler</name>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>タスクを更新できませんでした。ログを確認してください。</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Set start date for &quot;%1&quot; to %2</source>
        <translation>「%1」の開始日を %2 に設定しました</translation>
    </message>
    <message>
        <source>Set due date for &quot;%1&quot; to %2</source>
        <translation>「%1」の期限を %2 に設定しました</translation>
    </message>
    <message>
        <source>Create event from task</source>
        <translation>タスクから予定を作成</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>開始日を設定</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>期限を設定</translation>
    </message>
</context>
<context>
    <name>TaskFormDialog</name>
    <message>
        <source>New Task</source>
        <translation>新しいタスク</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>タスクを編集</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>タスクを編集</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>新しいタスク</translation>
    </message>
    <message>
        <source>Update the task and save to apply.</source>
        <translation>タスクを変更し、保存して適用します。</translation>
    </message>
    <message>
        <source>Drop a quick to-do; due date and priority are optional.</source>
        <translation>ToDo をすばやく追加します。期限と優先度は省略できます。</translation>
    </message>
    <message>
        <source>Buy birthday gift, prep Q1 report…</source>
        <translation>誕生日プレゼントを買う、第1四半期の報告書を準備…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>タイトル(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>カレンダー(&amp;C)</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>開始日を設定</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>期限を設定</translation>
    </message>
    <message>
        <source>&amp;Due</source>
        <translation>期限(&amp;D)</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>リマインダー(&amp;M)</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>繰り返さない</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>繰り返し(&amp;R)</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>期限日</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>完了日</translation>
    </message>
    <message>
        <source>Due date: next due = current due + interval.
Completion date: next due = today + interval.</source>
        <translation>期限日: 次の期限 = 現在の期限 + 間隔。
完了日: 次の期限 = 今日 + 間隔。</translation>
    </message>
    <message>
        <source>Repeats &amp;from</source>
        <translation>繰り返しの基準(&amp;F)</translation>
    </message>
    <message>
        <source>— None</source>
        <translation>— なし</translation>
    </message>
    <message>
        <source>● High</source>
        <translation>● 高</translation>
    </message>
    <message>
        <source>● Medium</source>
        <translation>● 中</translation>
    </message>
    <message>
        <source>● Low</source>
        <translation>● 低</translation>
    </message>
    <message>
        <source>&amp;Priority</source>
        <translation>優先度(&amp;P)</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>e.g. Personal, Health, Errands</source>
        <translation>例: 個人, 健康, 用事</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>カテゴリ(&amp;C)</translation>
    </message>
    <message>
        <source>Steps, links, context…</source>
        <translation>手順、リンク、背景…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>メモ(&amp;N)</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>変更を保存</translation>
    </message>
    <message>
        <source>Create task</source>
        <translation>タスクを作成</translation>
    </message>
    <message>
        <source>At due time</source>
        <translation>期限の時刻</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10分前</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30分前</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1時間前</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1日前</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2日前</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Subtasks stay in their parent task&apos;s calendar.</source>
        <translation>サブタスクは親タスクのカレンダーに残ります。</translation>
    </message>
    <message>
        <source>Edit Reminder</source>
        <translation>リマインダーを編集</translation>
    </message>
    <message>
        <source>New Reminder</source>
        <translation>新しいリマインダー</translation>
    </message>
    <message>
        <source>Edit reminder</source>
        <translation>リマインダーを編集</translation>
    </message>
    <message>
        <source>New reminder</source>
        <translation>新しいリマインダー</translation>
    </message>
    <message>
        <source>A reminder is a to-do that nudges you at the time you set.</source>
        <translation>リマインダーは、設定した時刻にお知らせする ToDo です。</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>通知日時</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>Create reminder</source>
        <translation>リマインダーを作成</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>リマインダーなし</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>リマインダーを削除</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1分前</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1時間前</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1日前</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>タイトルが必要です</translation>
    </message>
    <message>
        <source>Please enter a title for the task.</source>
        <translation>タスクのタイトルを入力してください。</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>カレンダーがありません</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>先にカレンダーを作成してください。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the task.</source>
        <translation>タスクを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>TaskRowMenu</name>
    <message>
        <source>Edit…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <comment>reminder</comment>
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <comment>reminder</comment>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>TasksPane</name>
    <message>
        <source>All tasks</source>
        <translation>すべてのタスク</translation>
    </message>
    <message>
        <source>No tasks yet</source>
        <translation>タスクはまだありません</translation>
    </message>
    <message>
        <source>Create a task to track what needs doing.</source>
        <translation>タスクを作成して、やるべきことを管理しましょう。</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>今日が期限</translation>
    </message>
    <message>
        <source>Nothing due today</source>
        <translation>今日が期限のタスクはありません</translation>
    </message>
    <message>
        <source>Switch the filter to see other tasks.</source>
        <translation>フィルターを切り替えると、ほかのタスクを表示できます。</translation>
    </message>
    <message>
        <source>Due this week</source>
        <translation>今週が期限</translation>
    </message>
    <message>
        <source>Nothing due this week</source>
        <translation>今週が期限のタスクはありません</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>Nothing overdue</source>
        <translation>期限切れのタスクはありません</translation>
    </message>
    <message>
        <source>You&apos;re caught up. Nice.</source>
        <translation>すべて片付いています。お見事です。</translation>
    </message>
    <message>
        <source>+ New Task</source>
        <translation>+ 新しいタスク</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>タスクを絞り込む</translation>
    </message>
    <message>
        <source>Group by calendar</source>
        <translation>カレンダーごとにまとめる</translation>
    </message>
    <message>
        <source>Hide completed</source>
        <translation>完了したタスクを隠す</translation>
    </message>
    <message>
        <source>Show notes</source>
        <translation>メモを表示</translation>
    </message>
    <message>
        <source>Show categories</source>
        <translation>カテゴリを表示</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>サブタスクを追加</translation>
    </message>
    <message>
        <source>Clear In Progress</source>
        <translation>進行中を解除</translation>
    </message>
    <message>
        <source>Mark In Progress</source>
        <translation>進行中にする</translation>
    </message>
    <message>
        <source>Restore Task</source>
        <translation>タスクを元に戻す</translation>
    </message>
    <message>
        <source>Mark Cancelled</source>
        <translation>キャンセル済みにする</translation>
    </message>
    <message>
        <source>Make Top-Level</source>
        <translation>最上位のタスクにする</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>タスクを削除しますか?</translation>
    </message>
    <message>
        <source>Can&apos;t move task</source>
        <translation>タスクを移動できません</translation>
    </message>
    <message>
        <source>Subtasks must belong to the same calendar as their parent. Move &quot;%1&quot; to the same calendar first.</source>
        <translation>サブタスクは親タスクと同じカレンダーに属している必要があります。先に「%1」を同じカレンダーに移動してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>タスクを更新できませんでした。ログを確認してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task</source>
        <translation>タスクを更新できませんでした</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>「%1」を削除しますか? この操作は元に戻せません。</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>カレンダーがありません</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>先にカレンダーを作成してください。</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>このタスク</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted meanwhile.</source>
        <translation>「%1」はその間に削除されました。</translation>
    </message>
</context>
<context>
    <name>TasksPaneFormat</name>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>昨日</translation>
    </message>
</context>
<context>
    <name>TasksPaneRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(無題)</translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>CANCELLED</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>Waiting to sync</source>
        <translation>同期待ち</translation>
    </message>
    <message>
        <source>↳ subtask</source>
        <translation>↳ サブタスク</translation>
    </message>
</context>
<context>
    <name>TemplateEditorDialog</name>
    <message>
        <source>At time of event</source>
        <translation>予定の開始時刻</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n分前</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1時間前</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n日前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n時間前</numerusform>
        </translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>新しいテンプレート</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>テンプレートを編集</translation>
    </message>
    <message>
        <source>e.g., Standup, Doctor visit</source>
        <translation>例: 朝会、通院</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>テンプレート名</translation>
    </message>
    <message>
        <source>Event title shown on the calendar</source>
        <translation>カレンダーに表示するタイトル</translation>
    </message>
    <message>
        <source>Event title</source>
        <translation>予定のタイトル</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Optional location</source>
        <translation>場所 (省略可)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>カレンダーの色を使う</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>(use default)</source>
        <translation>(既定を使用)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>All-day event</source>
        <translation>終日の予定</translation>
    </message>
    <message>
        <source>h</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>m</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Default duration</source>
        <translation>既定の長さ</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ リマインダーを追加</translation>
    </message>
    <message>
        <source>Inherits the calendar&apos;s color. Click to override.</source>
        <translation>カレンダーの色を使用します。クリックして変更します。</translation>
    </message>
    <message>
        <source>%1, click to change.</source>
        <translation>%1。クリックして変更します。</translation>
    </message>
    <message>
        <source>Template color</source>
        <translation>テンプレートの色</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>繰り返さない</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>リマインダーなし</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>リマインダーを削除</translation>
    </message>
    <message>
        <source>Missing name</source>
        <translation>名前がありません</translation>
    </message>
    <message>
        <source>Give this template a name so you can pick it later.</source>
        <translation>後で選べるように、このテンプレートに名前を付けてください。</translation>
    </message>
    <message>
        <source>Missing event title</source>
        <translation>予定のタイトルがありません</translation>
    </message>
    <message>
        <source>Set the event title. That&apos;s what events created from this template will be called.</source>
        <translation>予定のタイトルを設定してください。このテンプレートから作成される予定の名前になります。</translation>
    </message>
</context>
<context>
    <name>TimelineWidget</name>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
</context>
<context>
    <name>TrayManager</name>
    <message>
        <source>Orvessa Calendar — Last sync failed</source>
        <translation>Orvessa カレンダー — 前回の同期に失敗しました</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Sync failed: %1</source>
        <translation>Orvessa カレンダー — 同期に失敗しました: %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — No upcoming events</source>
        <translation>Orvessa カレンダー — 今後の予定はありません</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 (%2, all day)</source>
        <translation>Orvessa カレンダー — 次: %1 (%2、終日)</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>tomorrow at %1</source>
        <translation>明日 %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 %2</source>
        <translation>Orvessa カレンダー — 次: %1 %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Last sync failed</source>
        <translation>前回の同期に失敗しました</translation>
    </message>
    <message>
        <source>Last sync failed: %1</source>
        <translation>前回の同期に失敗しました: %1</translation>
    </message>
    <message>
        <source>New event…</source>
        <translation>新しい予定…</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>カレンダーを開く</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>今すぐ同期</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>(Unnamed)</source>
        <translation>(名前なし)</translation>
    </message>
    <message>
        <source>Calendar Group</source>
        <translation>カレンダーグループ</translation>
    </message>
    <message>
        <source>No calendars yet</source>
        <translation>カレンダーはまだありません</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>今後の予定はありません</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>No more events today</source>
        <translation>今日の予定はもうありません</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>予定はありません</translation>
    </message>
    <message>
        <source>Today, all day</source>
        <translation>今日、終日</translation>
    </message>
    <message>
        <source>Tomorrow, all day</source>
        <translation>明日、終日</translation>
    </message>
    <message>
        <source>%1, all day</source>
        <translation>%1、終日</translation>
    </message>
    <message>
        <source>Today at %1</source>
        <translation>今日 %1</translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>明日 %1</translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation>次: %1 · %2</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>終日</translation>
    </message>
</context>
<context>
    <name>ViewArea</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>複数日</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>週</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Days timeline span — Ctrl+Shift+1..5 for 3 / 5 / 7 / 10 / 14 days</source>
        <translation>複数日表示の日数 — Ctrl+Shift+1..5 で 3 / 5 / 7 / 10 / 14 日</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n 日</numerusform>
        </translation>
    </message>
    <message>
        <source>%1d</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>Today · %1</source>
        <translation>今日 · %1</translation>
    </message>
    <message>
        <source>All Calendars</source>
        <translation>すべてのカレンダー</translation>
    </message>
    <message>
        <source>Add Calendar Group…</source>
        <translation>カレンダーグループを追加…</translation>
    </message>
    <message>
        <source>Edit Current Group…</source>
        <translation>現在のグループを編集…</translation>
    </message>
    <message>
        <source>Delete Current Group</source>
        <translation>現在のグループを削除</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>グループを削除しますか?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>「%1」を削除しますか? 後で作り直せます。</translation>
    </message>
</context>
<context>
    <name>ViewFormDialog</name>
    <message>
        <source>Add Calendar Group</source>
        <translation>カレンダーグループを追加</translation>
    </message>
    <message>
        <source>Edit Calendar Group</source>
        <translation>カレンダーグループを編集</translation>
    </message>
    <message>
        <source>Calendar Groups are saved sets of calendars you switch between. Pick which calendars belong to this group, leave the list empty to include every visible calendar.</source>
        <translation>カレンダーグループは、切り替えて使うカレンダーの組み合わせを保存したものです。このグループに含めるカレンダーを選んでください。一覧を空にすると、表示中のすべてのカレンダーが含まれます。</translation>
    </message>
    <message>
        <source>e.g. Work, Personal, Travel</source>
        <translation>例: 仕事、個人、旅行</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>アクセント(&amp;A):</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>カレンダー:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>グループを作成</translation>
    </message>
    <message>
        <source>“All Calendars” always covers every visible calendar — its membership can&apos;t be edited. Toggle individual calendars from their own menus instead.</source>
        <translation>「All Calendars」は常に表示中のすべてのカレンダーを含むため、メンバーは編集できません。個々のカレンダーはそれぞれのメニューから切り替えてください。</translation>
    </message>
    <message>
        <source>Pick a group accent color</source>
        <translation>グループのアクセントカラーを選択</translation>
    </message>
    <message>
        <source>(no accent)</source>
        <translation>(アクセントなし)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>名前が必要です</translation>
    </message>
    <message>
        <source>Please enter a name for the group.</source>
        <translation>グループの名前を入力してください。</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the group.</source>
        <translation>グループを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>Weather::GeocodingClient</name>
    <message numerus="yes">
        <source>Geocoding did not answer within %n second(s).</source>
        <translation>
            <numerusform>地名検索から %n 秒以内に応答がありませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>Geocoding returned HTTP %1</source>
        <translation>地名検索が HTTP %1 を返しました</translation>
    </message>
</context>
<context>
    <name>Weather::Service</name>
    <message numerus="yes">
        <source>Open-Meteo did not answer within %n second(s).</source>
        <translation>
            <numerusform>Open-Meteo から %n 秒以内に応答がありませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>Open-Meteo returned HTTP %1</source>
        <translation>Open-Meteo が HTTP %1 を返しました</translation>
    </message>
</context>
<context>
    <name>WeatherSettingsDialog</name>
    <message>
        <source>Weather</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Show weather alongside your calendar. Forecast comes from Open-Meteo (free, no signup). Search for a city below to set the location.</source>
        <translation>カレンダーの横に天気を表示します。予報は Open-Meteo (無料、登録不要) から取得します。下で都市を検索して場所を設定してください。</translation>
    </message>
    <message>
        <source>Enable weather</source>
        <translation>天気を有効にする</translation>
    </message>
    <message>
        <source>City name or postal code</source>
        <translation>都市名または郵便番号</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>都市(&amp;C):</translation>
    </message>
    <message>
        <source>No location set.</source>
        <translation>場所が設定されていません。</translation>
    </message>
    <message>
        <source>Current location: %1</source>
        <translation>現在の場所: %1</translation>
    </message>
    <message>
        <source>Celsius (°C)</source>
        <translation>摂氏 (°C)</translation>
    </message>
    <message>
        <source>Fahrenheit (°F)</source>
        <translation>華氏 (°F)</translation>
    </message>
    <message>
        <source>&amp;Units:</source>
        <translation>単位(&amp;U):</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>検索しています…</translation>
    </message>
    <message>
        <source>No matches found.</source>
        <translation>一致するものが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>検索に失敗しました: %1</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>データベースエラー</translation>
    </message>
    <message>
        <source>Could not save the weather settings.</source>
        <translation>天気の設定を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>Webcal</name>
    <message>
        <source>Calendar Subscriptions</source>
        <translation>カレンダーの購読</translation>
    </message>
</context>
<context>
    <name>Webcal::SyncClient</name>
    <message>
        <source>Invalid subscription URL: %1</source>
        <translation>購読の URL が無効です: %1</translation>
    </message>
    <message>
        <source>Subscription fetch failed (%1): %2</source>
        <translation>購読の取得に失敗しました (%1): %2</translation>
    </message>
    <message>
        <source>Subscription fetch failed: HTTP %1</source>
        <translation>購読の取得に失敗しました: HTTP %1</translation>
    </message>
    <message>
        <source>Subscription returned an empty body</source>
        <translation>購読から空の応答が返されました</translation>
    </message>
    <message>
        <source>The feed did not return a calendar.</source>
        <translation>フィードからカレンダーが返されませんでした。</translation>
    </message>
    <message>
        <source>The feed could not be stored.</source>
        <translation>フィードを保存できませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>The feed is larger than %n MB and was not loaded.</source>
        <translation>
            <numerusform>フィードが %n MB を超えているため、読み込みませんでした。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebcalSubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation>購読を追加</translation>
    </message>
    <message>
        <source>Subscribe to a public ICS feed (holidays, sports schedules, shared calendars). Updates pull on every sync; the calendar is read-only.</source>
        <translation>公開されている ICS フィード (祝日、スポーツの日程、共有カレンダーなど) を購読します。同期のたびに更新を取得します。カレンダーは読み取り専用です。</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Optional, derived from URL when blank</source>
        <translation>省略可。空欄なら URL から決まります</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>カレンダーの色</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>購読</translation>
    </message>
    <message>
        <source>URL required</source>
        <translation>URL が必要です</translation>
    </message>
    <message>
        <source>Enter a feed URL to subscribe.</source>
        <translation>購読するフィードの URL を入力してください。</translation>
    </message>
    <message>
        <source>Invalid URL</source>
        <translation>URL が無効です</translation>
    </message>
    <message>
        <source>Couldn&apos;t parse &quot;%1&quot;. Provide a full URL (https://, http://, or webcal://).</source>
        <translation>「%1」を解釈できませんでした。完全な URL (https://、http://、webcal://) を入力してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save</source>
        <translation>保存できませんでした</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the subscription calendar.</source>
        <translation>購読用のカレンダーを作成できませんでした。</translation>
    </message>
</context>
<context>
    <name>WeekGridWidget</name>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>他 %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Welcome</source>
        <translation>ようこそ</translation>
    </message>
    <message>
        <source>Welcome to Orvessa Calendar</source>
        <translation>Orvessa カレンダーへようこそ</translation>
    </message>
    <message>
        <source>We&apos;ve set up a Personal calendar so you can start adding events right away. Everything you create stays on this device unless you choose to sync it.

When you&apos;re ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar.</source>
        <translation>すぐに予定を追加できるよう、「Personal」カレンダーを用意しました。作成したものは、同期を選ばない限りこのデバイスだけに保存されます。

準備ができたら、カレンダーアカウントを開いて Google、Microsoft、または任意の CalDAV サーバー (Synology、Nextcloud、Radicale、iCloud) に接続するか、別のローカルカレンダーを追加してください。</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>始める</translation>
    </message>
    <message>
        <source>Add Account…</source>
        <translation>アカウントを追加…</translation>
    </message>
</context>
</TS>
