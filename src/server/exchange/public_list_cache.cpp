/*
 * Caches one rendered public list per language, with its JSON and gzip bytes, keyed by the storage
 * version the caller passes. A cache hit returns the shared answer under the mutex. A miss renders
 * without the lock and then stores the result, so two threads may both render the same list.
 */
#include "exchange/public_list_cache.h"

#include "exchange/gzip.h"

std::shared_ptr<const PublicListCache::Answer> PublicListCache::get(const std::string& language, std::int64_t version,
                                                                   const std::function<std::string()>& render)
{
    {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.find(language);
        if (it != entries_.end() && it->second.version == version)
            return it->second.answer;
    }
    // Rendered outside the lock: a slow render for one language holds up no other.
    auto answer = std::make_shared<Answer>();
    answer->json = render();
    answer->gzip = Gzip::compress(answer->json);

    const std::lock_guard lock(mutex_);
    // The cache is full only when a new language would make 257 entries. In that case every
    // language is dropped, and each one is rendered again on its next request.
    if (entries_.size() >= kMaxLanguages && entries_.count(language) == 0)
        entries_.clear();
    Entry& entry = entries_[language];
    // The default entry that operator[] creates has no answer, so it is always filled. An entry
    // holding a newer version is kept. For example, if a render for version 5 finishes after
    // another thread stored version 6, the entry stays at 6, and the caller still gets its own
    // version 5 answer.
    if (entry.version <= version || !entry.answer) {
        entry.version = version;
        entry.answer = answer;
    }
    return answer;
}
