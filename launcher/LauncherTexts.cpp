/*
 * Fills one set of texts for a language. For picks the texts and keeps the language with them, as
 * the look of the windows is set by it later; ForSystem does the same for the desktop's language.
 * The windows and the run then hold copies of their own.
 */
#include "LauncherTexts.h"

LauncherTexts LauncherTexts::For(Language language)
{
    LauncherTexts t;
    t.language = language;
    // A language without a case here would come back with empty texts, and an empty outcome text
    // means that a failed update closes without a box.
    switch (language) {
    case Language::Korean:
        t.Connecting = QStringLiteral("서버에 연결중 입니다. 잠시만 기다려 주세요...");
        t.Downloading = QStringLiteral("업그레이드에 필요한 파일 다운로드중 입니다.");
        t.ListFailed = QStringLiteral("서버와 연결되지 않습니다. 잠시후 다시 시도해 보세요.");
        // Also the text for an updater that could not be started.
        t.FileFailed =
            QStringLiteral("파일을 정상적으로 받아오지 못했습니다. 잠시후 다시 시도해 보세요.");
        t.UploadStart = QStringLiteral("파일 전송을 시작합니다.");
        t.UploadFailed = QStringLiteral("파일 전송에 문제가 있습니다. 잠시후 다시 시도해 보세요.");
        t.UploadDone = QStringLiteral("파일 전송이 성공적으로 이루어 졌습니다.");
        // The %1 has to stay in each translation: OutcomeText puts the program folder there.
        t.FolderFailed = QStringLiteral("프로그램 폴더에 파일을 쓸 수 없습니다: %1");
        break;
    case Language::Japanese:
        t.Connecting = QStringLiteral("サーバーに接続中です。しばらくお待ちください...");
        t.Downloading = QStringLiteral("アップグレードに必要なファイルをダウンロード中です。");
        // The two pieces join into one text with nothing between them, as Japanese sets no space
        // there.
        t.ListFailed = QStringLiteral("サーバーと接続できませんでした。しばらくしてから、もう一度"
                                      "お試し下さい。");
        t.FileFailed = QStringLiteral("正常にダウンロードできませんでした。しばらくしてから、もう"
                                      "一度お試し下さい。");
        t.UploadStart = QStringLiteral("ファイル転送を開始します。");
        t.UploadFailed = QStringLiteral("ファイル転送に問題があります。しばらくしてから、もう一度"
                                        "お試し下さい。");
        t.UploadDone = QStringLiteral("ファイル転送が正常に終了しました。");
        t.FolderFailed = QStringLiteral("プログラムのフォルダーに書き込めません: %1");
        break;
    case Language::English:
        t.Connecting = QStringLiteral("Is connecting to server. Wait one moment");
        t.Downloading = QStringLiteral("Is downloading necessary file in upgrade");
        t.ListFailed = QStringLiteral("Unconnect with server. Retry after a moment.");
        t.FileFailed = QStringLiteral("Had not received file normally. Retry after a moment.");
        t.UploadStart = QStringLiteral("Begin file transfer.");
        t.UploadFailed = QStringLiteral("There is problem in file transfer. Retry after a moment.");
        t.UploadDone = QStringLiteral("File transfer was achieved successfully.");
        t.FolderFailed = QStringLiteral("The program folder cannot be written: %1");
        break;
    }
    return t;
}

LauncherTexts LauncherTexts::ForSystem()
{
    return For(SystemDesktopLanguage());
}
