/*
 * Checks the store each frame: retries are spaced by time, while the notice changes only when the
 * saving state does.
 */
#include "app/SaveWatcher.h"

#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "ui/NoticeBoard.h"

namespace lg {

void SaveWatcher::Update() {
    Store& store = engine().prefs();
    if (!store.saving() && engine().time().time >= nextRetry_) {
        nextRetry_ = engine().time().time + kRetrySeconds;
        store.retry();
    }
    // Asked again, because the retry above may have changed the answer.
    if (!store.saving() && !noticeShown_) {
        NoticeBoard::show(engine(), kNotice);
        noticeShown_ = true;
    } else if (store.saving() && noticeShown_) {
        NoticeBoard::hide(engine(), kNotice);
        noticeShown_ = false;
    }
}

}  // namespace lg
