<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
</context>
<context>
    <name>ImportEventsDialog</name>
    <message>
        <source>Import events</source>
        <translation>予定を読み込む</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>「%1」の予定 1 件の読み込み先:</translation>
    </message>
    <message numerus="yes">
        <source>Import %n events from &quot;%1&quot; into:</source>
        <translation>
            <numerusform>「%1」の予定 %n 件の読み込み先:</numerusform>
        </translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込む</translation>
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
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Selected: %1, %2</source>
        <translation>選択中: %1、%2</translation>
    </message>
    <message>
        <source>No calendars yet: adding calendar sources is not available in this version.</source>
        <translation>カレンダーがまだありません。このバージョンではカレンダーのソースをまだ追加できません。</translation>
    </message>
    <message>
        <source>The new-event dialog is not available in this version; use quick add.</source>
        <translation>新しい予定のダイアログはこのバージョンではまだ使えません。クイック追加をお使いください。</translation>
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
        <source>Couldn&apos;t open file</source>
        <translation>ファイルを開けませんでした</translation>
    </message>
    <message>
        <source>Couldn&apos;t open &quot;%1&quot; for reading.</source>
        <translation>「%1」を読み込み用に開けませんでした。</translation>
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
        <source>Syncing is not available in this version.</source>
        <translation>同期はこのバージョンではまだ使えません。</translation>
    </message>
    <message>
        <source>The quick-add window is not available in this version.</source>
        <translation>クイック追加ウィンドウはこのバージョンではまだ使えません。</translation>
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
</TS>
