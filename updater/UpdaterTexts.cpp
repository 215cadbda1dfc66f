/*
 * Builds the updater's start and failure messages as a plain value, for a language the caller
 * names or for the desktop's own, which takes the same path.
 */
#include "UpdaterTexts.h"

UpdaterTexts UpdaterTexts::For(Language language)
{
    UpdaterTexts t;
    t.language = language;
    // There is no default case, so a language added without a case here would be stored in the
    // result with both texts left empty.
    switch (language) {
    case Language::Korean:
        t.Upgrade = QStringLiteral("업그레이드를 시작합니다.");
        // The adjacent literals join into one string; its only line break is the \n.
        t.Problem = QStringLiteral("업그레이드에 문제가 있습니다. 잠시후 다시 시도해 보세요.\n"
                                   "만약 계속 문제가 발생한다면 컴퓨터를 재부팅 한 후 다시 시도해 "
                                   "보세요.");
        break;
    case Language::Japanese:
        t.Upgrade = QStringLiteral("アップグレードを開始します。");
        t.Problem = QStringLiteral("アップグレードに問題があります。しばらくしてから、もう一度お試"
                                   "し下さい。\n万一、解決しない場合はコンピュータを再起動して、も"
                                   "う一度お試しください。");
        break;
    case Language::English:
        t.Upgrade = QStringLiteral("Begin upgrade.");
        t.Problem = QStringLiteral("There is problem in upgrade. Retry after a moment.\n"
                                   "If continuation problem happens, after boot computer, retry.");
        break;
    }
    return t;
}

UpdaterTexts UpdaterTexts::ForSystem()
{
    return For(SystemDesktopLanguage());
}
