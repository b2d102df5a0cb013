/*
 * Hashes and checks delete passwords with libsodium's Argon2id string functions at the interactive
 * cost. Before it calls libsodium, each of the two calls takes a slot of a counter shared by the
 * whole process. At most kConcurrentHashes calls run at once, and further threads block until a
 * slot is freed.
 */
#include "exchange/delete_password.h"

#include <sodium.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace {

// Lets at most kConcurrentHashes hashes run at once; the others wait their turn.
class HashSlot {
public:
    HashSlot()
    {
        std::unique_lock lock(mutex());
        // The predicate is checked again under the mutex after every wake-up, so a spurious
        // wake-up cannot push the count past the limit.
        freed().wait(lock, [] { return busy() < DeletePassword::kConcurrentHashes; });
        ++busy();
    }
    ~HashSlot()
    {
        {
            const std::lock_guard lock(mutex());
            --busy();
        }
        // Notifies only after the lock is released, so the one waiter it wakes can take the mutex
        // at once and find the count below the limit.
        freed().notify_one();
    }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::condition_variable& freed()
    {
        static std::condition_variable instance;
        return instance;
    }
    static int& busy()
    {
        static int count = 0;
        return count;
    }
};

}  // namespace

std::string DeletePassword::hash(std::string_view password)
{
    const HashSlot slot;
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hashed, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Cannot hash the delete password: out of memory");
    return hashed;
}

bool DeletePassword::matches(const std::string& hash, std::string_view password)
{
    const HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}
