/*
 * Maps the icon names of lesson data to compiled-in SVG resources and renders them as tinted
 * pixmaps and icons. A table name first goes through remappedNames() to an alias, then
 * pathOfMaterialName() strips a style suffix to choose the folder and applies renamedFiles() to
 * the file name. pathsByName() does this once for every entry of kNames, and names outside the
 * table get the help_outline path. All drawing goes through cachedPixmap(), a function-static
 * cache keyed on path, colour, size and ratio; addPixmaps() puts pixmaps for several screen
 * densities into a QIcon. uiIcon() skips the table and looks in the filled folder directly.
 */
#include "utils/icon_mapper.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

// Every icon name lesson data may use, in alphabetical order.
constexpr const char* kNames[] = {
    "abc", "accessible", "accessible_outlined", "account_balance", "account_balance_outlined", "add",
    "admin_panel_settings", "admin_panel_settings_outlined", "agriculture", "agriculture_outlined",
    "airplane_ticket", "airplane_ticket_outlined", "alarm", "analytics", "analytics_outlined", "architecture",
    "area_chart", "area_chart_outlined", "arrow_back", "arrow_forward", "art_track", "art_track_outlined",
    "attach_file", "attach_file_outlined", "attach_money", "attach_money_outlined", "attach_money_rounded",
    "attach_money_sharp", "attractions", "attractions_outlined", "attractions_sharp", "balcony",
    "balcony_outlined", "bar_chart", "bar_chart_outlined", "bathtub", "bathtub_outlined", "beach_access",
    "beach_access_outlined", "beach_access_sharp", "bed", "bed_outlined", "biotech", "bluetooth", "book",
    "brightness_high", "brightness_low", "brightness_medium", "brush", "bubble_chart",
    "bubble_chart_outlined", "bug_report", "bug_report_outlined", "build", "bus_alert", "bus_alert_outlined",
    "business", "business_outlined", "call", "call_merge", "call_merge_outlined", "call_split",
    "call_split_outlined", "camera_alt", "camping", "camping_outlined", "cancel", "candlestick_chart",
    "candlestick_chart_outlined", "card_giftcard", "card_giftcard_outlined", "card_membership",
    "card_membership_outlined", "casino", "casino_outlined", "casino_sharp", "chat_bubble", "check",
    "child_friendly", "child_friendly_outlined", "close", "cloud", "cloud_download",
    "cloud_download_outlined", "cloud_outlined", "cloud_upload", "cloud_upload_outlined", "code",
    "code_outlined", "color_lens", "compare_arrows", "compare_arrows_outlined", "computer",
    "computer_outlined", "confirmation_number", "confirmation_number_outlined", "construction",
    "content_copy", "content_copy_outlined", "content_cut", "content_cut_outlined", "content_paste",
    "content_paste_outlined", "corporate_fare", "corporate_fare_outlined", "credit_card",
    "credit_card_outlined", "dashboard", "deck", "deck_outlined", "delete", "desktop_windows",
    "desktop_windows_outlined", "directions", "directions_bike", "directions_bike_outlined", "directions_car",
    "directions_car_outlined", "directions_walk", "directions_walk_outlined", "donut_large",
    "donut_large_outlined", "donut_small", "donut_small_outlined", "downhill_skiing",
    "downhill_skiing_outlined", "download_file", "edit", "elderly", "elderly_outlined", "electric_bike",
    "electric_bike_outlined", "electric_car", "electric_car_outlined", "electric_moped",
    "electric_moped_outlined", "electric_rickshaw", "electric_rickshaw_outlined", "electric_scooter",
    "electric_scooter_outlined", "emoji_events", "emoji_events_outlined", "engineering", "error",
    "error_outlined", "event", "family_restroom", "family_restroom_outlined", "fast_forward", "fast_rewind",
    "fastfood", "fastfood_outlined", "favorite", "feedback", "feedback_outlined", "fence", "fence_outlined",
    "file_copy", "filter_alt", "filter_alt_outlined", "filter_list", "filter_list_outlined", "fireplace",
    "fireplace_outlined", "fishing", "fishing_outlined", "fitness_center", "fitness_center_outlined",
    "fitness_center_rounded", "fitness_center_sharp", "flash_off", "flash_on", "flight", "flight_land",
    "flight_land_outlined", "flight_outlined", "flight_takeoff", "flight_takeoff_outlined", "folder",
    "forest", "forest_outlined", "format_align_center", "format_align_center_outlined",
    "format_align_justify", "format_align_justify_outlined", "format_align_left",
    "format_align_left_outlined", "format_align_right", "format_align_right_outlined", "format_bold",
    "format_bold_outlined", "format_italic", "format_italic_outlined", "format_list_bulleted",
    "format_list_bulleted_outlined", "format_list_numbered", "format_list_numbered_outlined", "format_quote",
    "format_quote_outlined", "format_shapes", "format_shapes_outlined", "format_underline",
    "format_underline_outlined", "gavel", "gavel_outlined", "globe", "golf_course", "golf_course_outlined",
    "grade", "grade_outlined", "grass", "grass_outlined", "grid_on", "group", "group_outlined", "guitar_alt",
    "health_and_safety", "help", "hiking", "hiking_outlined", "history", "home", "hot_tub",
    "hot_tub_outlined", "hotel", "hotel_outlined", "info", "insert_chart", "insert_chart_outlined",
    "insert_comment", "insert_comment_outlined", "insert_drive_file", "insert_drive_file_outlined",
    "insert_link", "insert_link_outlined", "insert_photo", "insert_photo_outlined", "insights",
    "insights_outlined", "kayaking", "kayaking_outlined", "keyboard", "keyboard_outlined", "kitchen",
    "kitchen_outlined", "kitesurfing", "kitesurfing_outlined", "landscape", "landscape_outlined", "language",
    "laptop", "laptop_outlined", "leaderboard", "leaderboard_outlined", "lightbulb", "list", "local_cafe",
    "local_cafe_outlined", "local_dining", "local_dining_outlined", "local_shipping",
    "local_shipping_outlined", "local_taxi", "local_taxi_outlined", "location_on", "lock", "lock_open",
    "lock_open_outlined", "lock_outlined", "loyalty", "loyalty_outlined", "mail", "map", "medical_services",
    "memory", "memory_outlined", "menu", "merge_type", "merge_type_outlined", "message", "mic",
    "military_tech", "military_tech_outlined", "money", "money_outlined", "mouse", "mouse_outlined", "movie",
    "movie_outlined", "music_note", "music_note_outlined", "navigation", "new_releases",
    "new_releases_outlined", "nightlife", "nightlife_outlined", "nightlife_sharp", "notification_important",
    "notification_important_outlined", "notifications", "numbers", "outdoor_grill", "outdoor_grill_outlined",
    "palette", "park", "park_outlined", "park_sharp", "pause", "pedal_bike", "pedal_bike_outlined",
    "people_alt", "people_alt_outlined", "person", "pets", "pets_outlined", "phone", "photo_library", "piano",
    "piano_outlined", "pie_chart", "pie_chart_outlined", "play_arrow", "policy", "policy_outlined", "pool",
    "pool_outlined", "pool_sharp", "print", "print_outlined", "priority_high", "priority_high_outlined",
    "privacy_tip", "privacy_tip_outlined", "public", "queue_music_outlined", "redeem", "redeem_outlined",
    "redo", "redo_outlined", "refresh", "report_problem", "report_problem_outlined", "restaurant",
    "restaurant_outlined", "router", "router_outlined", "rowing", "rowing_outlined", "sailing",
    "sailing_outlined", "save", "scanner", "scanner_outlined", "scatter_plot", "scatter_plot_outlined",
    "schedule", "school", "science", "scuba_diving", "scuba_diving_outlined", "search", "security",
    "security_outlined", "select_all", "select_all_outlined", "send", "settings", "settings_applications",
    "settings_applications_outlined", "settings_ethernet", "settings_ethernet_outlined",
    "settings_input_antenna", "settings_input_antenna_outlined", "settings_input_component",
    "settings_input_component_outlined", "settings_input_hdmi", "settings_input_hdmi_outlined",
    "settings_input_svideo", "settings_input_svideo_outlined", "settings_overscan",
    "settings_overscan_outlined", "settings_phone", "settings_phone_outlined", "settings_power",
    "settings_power_outlined", "settings_remote", "settings_remote_outlined", "settings_voice",
    "settings_voice_outlined", "shopping_cart", "shopping_cart_outlined", "show_chart", "show_chart_outlined",
    "shower", "shower_outlined", "signal_cellular_alt", "skateboarding", "skateboarding_outlined",
    "skip_next", "skip_previous", "smartphone", "smartphone_outlined", "snowboarding",
    "snowboarding_outlined", "sort", "sort_outlined", "spa", "spa_outlined", "sports_bar",
    "sports_bar_outlined", "sports_bar_sharp", "sports_baseball", "sports_baseball_outlined",
    "sports_basketball", "sports_cricket", "sports_cricket_outlined", "sports_esports",
    "sports_esports_outlined", "sports_football", "sports_football_outlined", "sports_golf",
    "sports_golf_outlined", "sports_gymnastics", "sports_gymnastics_outlined", "sports_handball",
    "sports_handball_outlined", "sports_hockey", "sports_hockey_outlined", "sports_kabaddi",
    "sports_kabaddi_outlined", "sports_martial_arts", "sports_martial_arts_outlined", "sports_motorsports",
    "sports_motorsports_outlined", "sports_rugby", "sports_rugby_outlined", "sports_soccer", "sports_tennis",
    "sports_volleyball", "sports_volleyball_outlined", "stacked_line_chart", "stacked_line_chart_outlined",
    "star", "stop", "storage", "storage_outlined", "store", "store_outlined", "subway", "subway_outlined",
    "support", "support_outlined", "surfing", "surfing_outlined", "swap_vert", "swap_vert_outlined", "sync",
    "system_update", "system_update_outlined", "tablet", "tablet_outlined", "text_format",
    "text_format_outlined", "theater_comedy_outlined", "theatre_comedy", "timer", "train", "train_outlined",
    "translate", "trending_down", "trending_down_outlined", "trending_flat", "trending_flat_outlined",
    "trending_up", "trending_up_outlined", "tune", "tune_outlined", "two_wheeler", "two_wheeler_outlined",
    "undo", "undo_outlined", "update", "update_outlined", "upgrade", "upgrade_outlined", "upload_file",
    "verified_user", "verified_user_outlined", "videocam", "volume_down", "volume_mute", "volume_off",
    "volume_up", "vpn_key", "vpn_key_outlined", "wallet_giftcard", "wallet_giftcard_outlined", "warning",
    "warning_outlined", "watch", "watch_outlined", "water", "water_outlined", "waves", "waves_outlined", "wc",
    "wc_outlined", "wheelchair_pickup", "wheelchair_pickup_outlined", "wifi", "work", "work_outlined",
    "workspace_premium", "workspace_premium_outlined",
};

// Names that stand for a differently named Material icon. The value is written the way a name
// is, so "_outlined" still picks the style ("pie_chart_outlined" deliberately shows the filled
// pie chart).
const QHash<QString, QString>& remappedNames()
{
    // Built on the first call and kept for the run. A value is passed on to pathOfMaterialName(),
    // so its suffix decides the style: "wallet_giftcard_outlined" becomes "card_giftcard_outlined"
    // and then outlined/card_giftcard.svg. Lookups can chain: "confirmation_number" becomes
    // "confirmation_num", which renamedFiles() turns back into the file confirmation_number.svg.
    static const QHash<QString, QString> remapped{
        {QStringLiteral("download_file"), QStringLiteral("file_download")},
        {QStringLiteral("globe"), QStringLiteral("language")},
        {QStringLiteral("guitar_alt"), QStringLiteral("queue_music")},
        {QStringLiteral("theatre_comedy"), QStringLiteral("theater_comedy")},
        {QStringLiteral("wallet_giftcard"), QStringLiteral("card_giftcard")},
        {QStringLiteral("wallet_giftcard_outlined"), QStringLiteral("card_giftcard_outlined")},
        {QStringLiteral("confirmation_number"), QStringLiteral("confirmation_num")},
        {QStringLiteral("confirmation_number_outlined"), QStringLiteral("confirmation_num_outlined")},
        {QStringLiteral("fishing"), QStringLiteral("sports")},
        {QStringLiteral("fishing_outlined"), QStringLiteral("sports_outlined")},
        {QStringLiteral("camping"), QStringLiteral("forest")},
        {QStringLiteral("camping_outlined"), QStringLiteral("forest_outlined")},
        {QStringLiteral("pie_chart_outlined"), QStringLiteral("pie_chart")},
    };
    return remapped;
}

// Older Material names whose icon the current icon set files under a newer name.
const QHash<QString, QString>& renamedFiles()
{
    // Applied after the style suffix has been stripped, so one entry covers every style:
    // "format_underline_outlined" gives base "format_underline", then the file
    // outlined/format_underlined.svg.
    static const QHash<QString, QString> renamed{
        {QStringLiteral("confirmation_num"), QStringLiteral("confirmation_number")},
        {QStringLiteral("format_underline"), QStringLiteral("format_underlined")},
    };
    return renamed;
}

// Pairs a name suffix with its resource folder; the two texts need not match, as "_rounded" files
// under "round".
struct StyleSuffix {
    const char* suffix;
    const char* folder;
};

// No suffix here ends another, so at most one can match a name; a name with none stays in the
// "filled" folder.
constexpr std::array<StyleSuffix, 3> kStyleSuffixes{{
    {"_outlined", "outlined"},
    {"_rounded", "round"},
    {"_sharp", "sharp"},
}};

QString filledPath(const QString& fileName)
{
    // No existence check is made here; only uiIcon() checks whether the file exists.
    return QStringLiteral(":/icons/filled/%1.svg").arg(fileName);
}

QString fallbackPath() { return filledPath(QStringLiteral("help_outline")); }

// The resource of a Material icon name, its style taken from the suffix.
QString pathOfMaterialName(const QString& materialName)
{
    // Example: "attach_money_rounded" loses "_rounded", so base becomes "attach_money" and folder
    // "round", giving ":/icons/round/attach_money.svg".
    QString base = materialName;
    QString folder = QStringLiteral("filled");
    // The loop stops at the first match, so only one suffix is ever removed.
    for (const StyleSuffix& style : kStyleSuffixes) {
        const QString suffix = QLatin1String(style.suffix);
        if (base.endsWith(suffix)) {
            base.chop(suffix.size());
            folder = QLatin1String(style.folder);
            break;
        }
    }
    // A name that renamedFiles() doesn't list is kept as it is.
    base = renamedFiles().value(base, base);
    return QStringLiteral(":/icons/%1/%2.svg").arg(folder, base);
}

const QHash<QString, QString>& pathsByName()
{
    // The immediately invoked lambda fills the static map once, on first use. A name without an
    // alias maps to itself through value(key, key) before its path is worked out.
    static const QHash<QString, QString> paths = [] {
        QHash<QString, QString> result;
        // Reserving the full table size avoids rehashing while all entries are inserted.
        result.reserve(static_cast<qsizetype>(std::size(kNames)));
        for (const char* name : kNames) {
            const QString key = QLatin1String(name);
            result.insert(key, pathOfMaterialName(remappedNames().value(key, key)));
        }
        return result;
    }();
    return paths;
}

// Draws the black glyph of an SVG and recolours every covered pixel, keeping its coverage as
// alpha so that the anti-aliased edges stay smooth.
QPixmap renderSvg(const QString& path, const QColor& color, int size, qreal devicePixelRatio)
{
    // QSize times a ratio is rounded, so size 24 at ratio 1.5 gives a 36 by 36 pixel image.
    const QSize pixelSize = QSize(size, size) * devicePixelRatio;
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A transparent start keeps every pixel that the glyph doesn't cover at alpha 0, so those
    // pixels stay clear after the colour fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer renderer(path);
    // The SVG is scaled to the whole pixel rectangle.
    renderer.render(&painter, QRectF(QPointF(0, 0), pixelSize));
    // With SourceIn, the fill keeps each pixel's alpha from the glyph and takes its colour from
    // `color`: an edge pixel at half coverage becomes `color` at half opacity.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    // The painter must release the image before it is converted to a pixmap.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // With the ratio set, the pixmap takes `size` logical pixels when drawn, while holding size ×
    // ratio real pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap cachedPixmap(const QString& path, const QColor& color, int size, qreal devicePixelRatio)
{
    // A size of zero or less yields a null pixmap and is never cached.
    if (size <= 0)
        return {};
    // A ratio of zero or less is drawn as 1.0.
    if (devicePixelRatio <= 0)
        devicePixelRatio = 1.0;
    // Enough for every icon of a screen in a few colours; dropping all at once keeps it simple.
    constexpr qsizetype kMaxEntries = 512;
    // The cache is static and has no lock, so every call must come from the same thread, the GUI
    // thread the header names.
    static QHash<QString, QPixmap> cache;
    // Example key: ":/icons/filled/add.svg|ff616161|24|2". The colour goes in as hex ARGB, so the
    // same RGB at another alpha gets its own entry.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(path)
                            .arg(color.rgba(), 0, 16)
                            .arg(size)
                            .arg(devicePixelRatio);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    // When the cache is full it is emptied all at once, so after 512 entries the next miss starts
    // it over with a single entry.
    if (cache.size() >= kMaxEntries)
        cache.clear();
    QPixmap pixmap = renderSvg(path, color, size, devicePixelRatio);
    // QPixmap is implicitly shared, so the cached copy and the returned one share the same pixel
    // data.
    cache.insert(key, pixmap);
    return pixmap;
}

// Adds sharp pixmaps for ordinary and high-density screens to an icon.
void addPixmaps(QIcon& icon, const QString& path, const QColor& color, int size, QIcon::Mode mode)
{
    // Pixmaps for 1x and 2x are always added. A screen at 1.5 also adds 1.5, which for size 24
    // gives images of 24, 48 and 36 pixels. Before a QGuiApplication exists, qGuiApp is null and
    // the screen ratio counts as 1.0.
    QList<qreal> ratios{1.0, 2.0};
    const qreal screenRatio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (!ratios.contains(screenRatio))
        ratios.append(screenRatio);
    for (const qreal ratio : ratios)
        icon.addPixmap(cachedPixmap(path, color, size, ratio), mode);
}

QIcon iconFromPath(const QString& path, const QColor& color, int size)
{
    QIcon icon;
    // Only Normal-mode pixmaps are added; Qt derives the disabled look itself unless the
    // four-argument uiIcon() adds its own.
    addPixmaps(icon, path, color, size, QIcon::Normal);
    return icon;
}

}  // namespace

QIcon IconMapper::getIcon(const QString& name, const QColor& color, int size)
{
    // resourcePath() has already replaced an unknown name with the help_outline path, so an icon
    // is always drawn.
    return iconFromPath(resourcePath(name), color, size);
}

QPixmap IconMapper::getPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    // Unlike getIcon(), this draws at the one ratio given and returns a single pixmap.
    return cachedPixmap(resourcePath(name), color, size, devicePixelRatio);
}

QString IconMapper::resourcePath(const QString& name)
{
    // Exact, case-sensitive lookup in the prebuilt map; fallbackPath() is evaluated on every call,
    // whether or not the name is found.
    return pathsByName().value(name, fallbackPath());
}

// Builds a fresh list on every call, in the order of kNames.
QStringList IconMapper::names()
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(std::size(kNames)));
    for (const char* name : kNames)
        result.append(QLatin1String(name));
    return result;
}

QIcon IconMapper::uiIcon(const QString& materialName, const QColor& color, int size)
{
    // The name is used as the file name as it is, with no suffix, alias or rename handling:
    // "arrow_back" looks for ":/icons/filled/arrow_back.svg", and "menu_outlined" would look for a
    // filled file of that exact name.
    const QString path = filledPath(materialName);
    // A name whose file is missing from the resources shows help_outline.
    return iconFromPath(QFile::exists(path) ? path : fallbackPath(), color, size);
}

QIcon IconMapper::uiIcon(const QString& materialName, const QColor& color, const QColor& disabledColor, int size)
{
    // Both modes use the same chosen path, so the disabled icon shows the same glyph as the normal
    // one.
    const QString path = QFile::exists(filledPath(materialName)) ? filledPath(materialName) : fallbackPath();
    QIcon icon = iconFromPath(path, color, size);
    // Disabled-mode pixmaps are added at the same densities as the normal ones, so QIcon uses them
    // in place of its generated grey.
    addPixmaps(icon, path, disabledColor, size, QIcon::Disabled);
    return icon;
}
