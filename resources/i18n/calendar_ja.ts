<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
            <source>Edit…</source>
            <translation>編集…</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Edit filter "%1"…</source>
            <translation>フィルター「%1」を編集…</translation>
        </message>
        <message>
            <source>Create Filter from Event…</source>
            <translation>予定からフィルターを作成…</translation>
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
            <source>Delete task?</source>
            <translation>タスクを削除しますか?</translation>
        </message>
        <message>
            <source>Delete "%1"? This cannot be undone.</source>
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
    </context>
    <context>
        <name>CalDavClient</name>
        <message>
            <source>Refused to leave the secure connection for the unencrypted address %1.</source>
            <translation>暗号化されていないアドレス %1 への切り替えを拒否し、安全な接続を維持しました。</translation>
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
            <source>The events of "%1" could not be stored on this computer.</source>
            <translation>「%1」の予定をこのコンピューターに保存できませんでした。</translation>
        </message>
        <message>
            <source>Push error: %1</source>
            <translation>送信エラー: %1</translation>
        </message>
        <message>
            <source>Server returned HTTP %1 pushing "%2"</source>
            <translation>「%2」の送信中にサーバーが HTTP %1 を返しました</translation>
        </message>
        <message>
            <source>Network error during task pull: %1</source>
            <translation>タスクの取得中にネットワークエラーが発生しました: %1</translation>
        </message>
        <message>
            <source>The tasks of "%1" could not be stored on this computer.</source>
            <translation>「%1」のタスクをこのコンピューターに保存できませんでした。</translation>
        </message>
        <message>
            <source>Task push error: %1</source>
            <translation>タスクの送信エラー: %1</translation>
        </message>
        <message>
            <source>Server returned HTTP %1 pushing task "%2"</source>
            <translation>タスク「%2」の送信中にサーバーが HTTP %1 を返しました</translation>
        </message>
        <message>
            <source>"%1" was moved to your local task list: this calendar does not accept tasks. Task support has been turned off for it.</source>
            <translation>「%1」をローカルのタスクリストに移動しました。このカレンダーはタスクに対応していないため、タスクのサポートをオフにしました。</translation>
        </message>
        <message>
            <source>"%1" was rejected: this calendar does not accept tasks. Task support has been turned off for it.</source>
            <translation>「%1」は拒否されました。このカレンダーはタスクに対応していないため、タスクのサポートをオフにしました。</translation>
        </message>
        <message numerus="yes">
            <source>%n item(s) could not be synced: %1</source>
            <translation>
                <numerusform>%n 件の項目を同期できませんでした: %1</numerusform>
            </translation>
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
            <source>Edit filter "%1"…</source>
            <translation>フィルター「%1」を編集…</translation>
        </message>
        <message>
            <source>Create Filter from Event…</source>
            <translation>予定からフィルターを作成…</translation>
        </message>
        <message>
            <source>Delete "%1" and all its occurrences? You can undo with %2.</source>
            <translation>「%1」とそのすべての繰り返しを削除しますか? %2 で元に戻せます。</translation>
        </message>
        <message>
            <source>Delete "%1"? You can undo with %2.</source>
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
            <source>Deleted "%1"</source>
            <translation>「%1」を削除しました</translation>
        </message>
        <message>
            <source>Moved "%1"</source>
            <translation>「%1」を移動しました</translation>
        </message>
        <message>
            <source>Resized "%1"</source>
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
            <source>You haven't created any event templates yet. Open Tools → Manage Templates to create one.</source>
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
            <source>Filters hide or dim events that match — they don't delete anything, and you can toggle the whole set off from the filters pill in the status bar.</source>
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
            <source>(Right-click an event and choose "Create Filter from Event" to create a specific-event filter.)</source>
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
            <source>Add at least one phrase to "Title contains".</source>
            <translation>「タイトルに含む語」に語句を 1 つ以上追加してください。</translation>
        </message>
        <message>
            <source>No event selected</source>
            <translation>予定が選択されていません</translation>
        </message>
        <message>
            <source>Specific-event filters need to be created from an event's right-click menu — that's how the rule learns which event to match.</source>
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
        <name>Google::SyncClient</name>
        <message>
            <source>This version can't send answers to Google Calendar yet. Answer the invitation in Google Calendar itself.</source>
            <translation>このバージョンでは、まだ Google カレンダーに返信を送信できません。招待には Google カレンダーで直接返信してください。</translation>
        </message>
    </context>
    <context>
        <name>HolidayPickerDialog</name>
        <message>
            <source>Holiday Calendars</source>
            <translation>祝日カレンダー</translation>
        </message>
        <message>
            <source>Subscribe to a country's public holidays. Feeds are read-only and update automatically. All subscriptions land under the shared "Calendar Subscriptions" account.</source>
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
            <source>No holiday feeds match "%1".</source>
            <translation>「%1」に一致する祝日フィードはありません。</translation>
        </message>
        <message>
            <source>Already subscribed</source>
            <translation>購読済み</translation>
        </message>
        <message>
            <source>You're already subscribed to "%1".</source>
            <translation>「%1」はすでに購読しています。</translation>
        </message>
        <message>
            <source>%1 Holidays</source>
            <translation>%1の祝日</translation>
        </message>
        <message>
            <source>Couldn't subscribe</source>
            <translation>購読できませんでした</translation>
        </message>
        <message>
            <source>Couldn't create the holiday calendar. Try again.</source>
            <translation>祝日カレンダーを作成できませんでした。もう一度お試しください。</translation>
        </message>
    </context>
    <context>
        <name>IcsImport</name>
        <message>
            <source>Reading events from "%1"…</source>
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
            <source>No events found in "%1".</source>
            <translation>「%1」に予定が見つかりませんでした。</translation>
        </message>
        <message>
            <source>No calendars configured</source>
            <translation>カレンダーが設定されていません</translation>
        </message>
        <message>
            <source>Add a writable calendar first; then re-import "%1".</source>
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
    </context>
    <context>
        <name>IcsImportChooser</name>
        <message>
            <source>Import events</source>
            <translation>予定を読み込む</translation>
        </message>
        <message>
            <source>Import 1 event from "%1" into:</source>
            <translation>「%1」の予定 1 件の読み込み先:</translation>
        </message>
        <message>
            <source>Import %1 events from "%2" into:</source>
            <translation>「%2」の予定 %1 件の読み込み先:</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>読み込む</translation>
        </message>
    </context>
    <context>
        <name>ImportEventsDialog</name>
        <message>
            <source>Import events</source>
            <translation>予定を読み込む</translation>
        </message>
        <message>
            <source>Import 1 event from "%1" into:</source>
            <translation>「%1」の予定 1 件の読み込み先:</translation>
        </message>
        <message numerus="yes">
            <source>Import %n events from "%1" into:</source>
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
        <name>ImportFile</name>
        <message>
            <source>Couldn't open file</source>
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
            <source>No new invitations. You're all caught up.</source>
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
            <source>New event</source>
            <translation>新しい予定</translation>
        </message>
        <message>
            <source>New task</source>
            <translation>新しいタスク</translation>
        </message>
        <message>
            <source>Sync now</source>
            <translation>今すぐ同期</translation>
        </message>
        <message>
            <source>Command palette</source>
            <translation>コマンドパレット</translation>
        </message>
        <message>
            <source>Preferences…</source>
            <translation>設定…</translation>
        </message>
        <message>
            <source>Toggle empty days in sidebar agenda</source>
            <translation>サイドバーのアジェンダで空の日を表示 / 非表示</translation>
        </message>
        <message>
            <source>Show / hide sidebar</source>
            <translation>サイドバーを表示 / 非表示</translation>
        </message>
        <message>
            <source>Show / hide tasks pane</source>
            <translation>タスク欄を表示 / 非表示</translation>
        </message>
        <message>
            <source>Show / hide reminders pane</source>
            <translation>リマインダー欄を表示 / 非表示</translation>
        </message>
        <message>
            <source>Undo (drag/resize/delete)</source>
            <translation>元に戻す (ドラッグ/サイズ変更/削除)</translation>
        </message>
        <message>
            <source>This dialog</source>
            <translation>このダイアログ</translation>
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
            <source>Quick-add (tray + %1 "new")</source>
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
            <source>Quick-add couldn't parse: "%1"</source>
            <translation>クイック追加で解釈できませんでした: 「%1」</translation>
        </message>
        <message>
            <source>Nothing to import</source>
            <translation>読み込むものがありません</translation>
        </message>
        <message>
            <source>No events found in "%1".</source>
            <translation>「%1」に予定が見つかりませんでした。</translation>
        </message>
        <message>
            <source>No calendars configured</source>
            <translation>カレンダーが設定されていません</translation>
        </message>
        <message>
            <source>Add a writable calendar first; then re-import "%1".</source>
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
            <source>Re-fetch every event and task from every account, ignoring saved sync tokens. Useful when items look stale or out of date.

Any unsynced local edits will be discarded in favour of the server's copy. Pending deletions are preserved.

Heavy accounts may take a minute or two and use more bandwidth than usual.</source>
            <translation>保存済みの同期トークンを無視して、すべてのアカウントのすべての予定とタスクを取得し直します。項目が古いままに見えるときに役立ちます。

同期されていないローカルの変更は破棄され、サーバー側の内容が優先されます。保留中の削除は保持されます。

大きなアカウントでは 1～2 分かかり、通常より多くの通信量を使う場合があります。</translation>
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
            <source>Type an event in plain English ("lunch Thursday 1pm")</source>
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
            <source>Orvessa &amp;Account…</source>
            <translation>Orvessa アカウント(&amp;A)…</translation>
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
            <source>Adding calendar accounts is not available in this version.</source>
            <translation>このバージョンではカレンダーアカウントを追加できません。</translation>
        </message>
        <message>
            <source>Preferences are not available in this version.</source>
            <translation>このバージョンでは設定を利用できません。</translation>
        </message>
        <message>
            <source>The command palette is not available in this version.</source>
            <translation>このバージョンではコマンドパレットを利用できません。</translation>
        </message>
        <message>
            <source>Orvessa Account</source>
            <translation>Orvessa アカウント</translation>
        </message>
        <message>
            <source>Manage your account</source>
            <translation>アカウントを管理</translation>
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
            <source>Delete "%1"? You can recreate it later.</source>
            <translation>「%1」を削除しますか? 後で作り直すことができます。</translation>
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
            <source>Delete the template "%1"? Events already created from it are unaffected.</source>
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
            <source>"All Calendars" is the fallback group. It can be renamed but not deleted.</source>
            <translation>「All Calendars」は既定のグループです。名前は変更できますが、削除はできません。</translation>
        </message>
        <message>
            <source>Delete group?</source>
            <translation>グループを削除しますか?</translation>
        </message>
        <message>
            <source>Delete "%1"? You can recreate it later.</source>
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
        <name>Microsoft::SyncClient</name>
        <message>
            <source>This version can't send answers to Microsoft 365 yet. Answer the invitation in your Microsoft 365 calendar itself.</source>
            <translation>このバージョンでは、まだ Microsoft 365 に返信を送信できません。招待には Microsoft 365 のカレンダーで直接返信してください。</translation>
        </message>
        <message>
            <source>Microsoft accounts can't take back a response. Accept, decline, or answer tentatively instead.</source>
            <translation>Microsoft アカウントでは返信を取り消せません。代わりに、参加、辞退、または未定で返信してください。</translation>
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
            <source>Write your message below. "Write E-mail" opens your e-mail program with it; it is sent only when you send it there.</source>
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
            <source>What's New in %1 %2</source>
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
            <source>Events use the active View's calendars, filtered through your current filter rules — the PDF mirrors what's on screen.</source>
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
            <source>e.g. "lunch Thursday 1pm"</source>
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
            <source>Couldn't save event</source>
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
            <source>Edit "%1"</source>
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
            <source>Edit…</source>
            <translation>編集…</translation>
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
            <source>Delete "%1"? This cannot be undone.</source>
            <translation>「%1」を削除しますか? この操作は元に戻せません。</translation>
        </message>
    </context>
    <context>
        <name>TaskDropHandler</name>
        <message>
            <source>Couldn't update task — see log.</source>
            <translation>タスクを更新できませんでした。ログを確認してください。</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>タスク</translation>
        </message>
        <message>
            <source>Set start date for "%1" to %2</source>
            <translation>「%1」の開始日を %2 に設定しました</translation>
        </message>
        <message>
            <source>Set due date for "%1" to %2</source>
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
            <source>Subtasks stay in their parent task's calendar.</source>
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
            <source>You're caught up. Nice.</source>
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
            <source>Edit…</source>
            <translation>編集…</translation>
        </message>
        <message>
            <source>Add Subtask</source>
            <translation>サブタスクを追加</translation>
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
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Delete task?</source>
            <translation>タスクを削除しますか?</translation>
        </message>
        <message>
            <source>Can't move task</source>
            <translation>タスクを移動できません</translation>
        </message>
        <message>
            <source>Subtasks must belong to the same calendar as their parent. Move "%1" to the same calendar first.</source>
            <translation>サブタスクは親タスクと同じカレンダーに属している必要があります。先に「%1」を同じカレンダーに移動してください。</translation>
        </message>
        <message>
            <source>Couldn't update task — see log.</source>
            <translation>タスクを更新できませんでした。ログを確認してください。</translation>
        </message>
        <message>
            <source>Couldn't update task</source>
            <translation>タスクを更新できませんでした</translation>
        </message>
        <message>
            <source>Delete "%1"? This cannot be undone.</source>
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
            <source>Inherits the calendar's color. Click to override.</source>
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
            <source>Set the event title. That's what events created from this template will be called.</source>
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
            <source>Delete "%1"? You can recreate it later.</source>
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
            <source>“All Calendars” always covers every visible calendar — its membership can't be edited. Toggle individual calendars from their own menus instead.</source>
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
            <source>The feed is larger than 50 MB and was not loaded.</source>
            <translation>フィードが 50 MB を超えているため、読み込みませんでした。</translation>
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
            <source>We've set up a Personal calendar so you can start adding events right away. Everything you create stays on this device unless you choose to sync it.

When you're ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar.</source>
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
