#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The answers of the public list, one per language asked for, kept until the storage's public
// list version moves on. The list is what every learner asks for first and changes only with
// an upload, an approval or a delete, so most requests are answered without the database.
class PublicListCache {
public:
    // Languages kept at once; past that the cache starts afresh, so that requests for many
    // different codes cannot grow it without end.
    static constexpr std::size_t kMaxLanguages = 256;

    struct Answer {
        std::string json;
        std::string gzip;  // the same bytes compressed, for clients that accept them
    };

    // The answer for `language` at `version`, rendered with `render` when the cache holds none
    // or an older one.
    std::shared_ptr<const Answer> get(const std::string& language, std::int64_t version,
                                      const std::function<std::string()>& render);

private:
    struct Entry {
        std::int64_t version = 0;
        std::shared_ptr<const Answer> answer;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};
