/*
 * Sets up the services once per process, however many benchmarks call ensure.
 */
#include "in_process_services.h"

#include "bench_set.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "services/error_log_service.h"
#include "services/storage_service.h"

#include <memory>

void InProcessServices::ensure()
{
    // The lambda runs only on the first call. The registry is allocated on the heap and not
    // deleted here, so the pointer given to setActive stays valid, and it is made active before
    // StorageService::init.
    static PluginRegistry* registry = [] {
        auto* created = new PluginRegistry;
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setString(StorageService::kLocaleOverrideKey, QStringLiteral("en"));
        created->registerPreferences(QStringLiteral("memory"), std::move(preferences));
        PluginRegistry::setActive(created);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(BenchSet::instance().scratch(QStringLiteral("errors.txt")));
        return created;
    }();
    Q_UNUSED(registry);
}
