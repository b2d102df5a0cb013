/*
 * Tests IconMapper from several sides. Its name table must equal the documented list. Each name
 * must resolve to a resource SVG of its own that loads and is valid. Style suffixes and aliases
 * must map to the expected files, and names outside the table must fall back to the help icon.
 * Pixmaps and icons must come out in the requested colour, size and device pixel ratio. Most
 * checks compare images made by render, so two names count as the same icon only when their pixels
 * match. A separate test covers uiIcon, which serves screen icons beyond the lesson table.
 */
#include "utils/icon_mapper.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <tuple>
#include <utility>

namespace {

// The fallback resource. Every unknown name resolves here, and the table tests require that no
// listed name does.
const QString kHelpPath = QStringLiteral(":/icons/filled/help_outline.svg");

// The full list of icon names lesson data may use, as the lesson format documents it.
const char* const kDocumentedNames =
    "abc, accessible, accessible_outlined, account_balance, account_balance_outlined, add, "
    "admin_panel_settings, admin_panel_settings_outlined, agriculture, agriculture_outlined, "
    "airplane_ticket, airplane_ticket_outlined, alarm, analytics, analytics_outlined, architecture, "
    "area_chart, area_chart_outlined, arrow_back, arrow_forward, art_track, art_track_outlined, "
    "attach_file, attach_file_outlined, attach_money, attach_money_outlined, attach_money_rounded, "
    "attach_money_sharp, attractions, attractions_outlined, attractions_sharp, balcony, "
    "balcony_outlined, bar_chart, bar_chart_outlined, bathtub, bathtub_outlined, beach_access, "
    "beach_access_outlined, beach_access_sharp, bed, bed_outlined, biotech, bluetooth, book, "
    "brightness_high, brightness_low, brightness_medium, brush, bubble_chart, bubble_chart_outlined, "
    "bug_report, bug_report_outlined, build, bus_alert, bus_alert_outlined, business, business_outlined, "
    "call, call_merge, call_merge_outlined, call_split, call_split_outlined, camera_alt, camping, "
    "camping_outlined, cancel, candlestick_chart, candlestick_chart_outlined, card_giftcard, "
    "card_giftcard_outlined, card_membership, card_membership_outlined, casino, casino_outlined, "
    "casino_sharp, chat_bubble, check, child_friendly, child_friendly_outlined, close, cloud, "
    "cloud_download, cloud_download_outlined, cloud_outlined, cloud_upload, cloud_upload_outlined, code, "
    "code_outlined, color_lens, compare_arrows, compare_arrows_outlined, computer, computer_outlined, "
    "confirmation_number, confirmation_number_outlined, construction, content_copy, "
    "content_copy_outlined, content_cut, content_cut_outlined, content_paste, content_paste_outlined, "
    "corporate_fare, corporate_fare_outlined, credit_card, credit_card_outlined, dashboard, deck, "
    "deck_outlined, delete, desktop_windows, desktop_windows_outlined, directions, directions_bike, "
    "directions_bike_outlined, directions_car, directions_car_outlined, directions_walk, "
    "directions_walk_outlined, donut_large, donut_large_outlined, donut_small, donut_small_outlined, "
    "downhill_skiing, downhill_skiing_outlined, download_file, edit, elderly, elderly_outlined, "
    "electric_bike, electric_bike_outlined, electric_car, electric_car_outlined, electric_moped, "
    "electric_moped_outlined, electric_rickshaw, electric_rickshaw_outlined, electric_scooter, "
    "electric_scooter_outlined, emoji_events, emoji_events_outlined, engineering, error, error_outlined, "
    "event, family_restroom, family_restroom_outlined, fast_forward, fast_rewind, fastfood, "
    "fastfood_outlined, favorite, feedback, feedback_outlined, fence, fence_outlined, file_copy, "
    "filter_alt, filter_alt_outlined, filter_list, filter_list_outlined, fireplace, fireplace_outlined, "
    "fishing, fishing_outlined, fitness_center, fitness_center_outlined, fitness_center_rounded, "
    "fitness_center_sharp, flash_off, flash_on, flight, flight_land, flight_land_outlined, "
    "flight_outlined, flight_takeoff, flight_takeoff_outlined, folder, forest, forest_outlined, "
    "format_align_center, format_align_center_outlined, format_align_justify, "
    "format_align_justify_outlined, format_align_left, format_align_left_outlined, format_align_right, "
    "format_align_right_outlined, format_bold, format_bold_outlined, format_italic, "
    "format_italic_outlined, format_list_bulleted, format_list_bulleted_outlined, format_list_numbered, "
    "format_list_numbered_outlined, format_quote, format_quote_outlined, format_shapes, "
    "format_shapes_outlined, format_underline, format_underline_outlined, gavel, gavel_outlined, globe, "
    "golf_course, golf_course_outlined, grade, grade_outlined, grass, grass_outlined, grid_on, group, "
    "group_outlined, guitar_alt, health_and_safety, help, hiking, hiking_outlined, history, home, "
    "hot_tub, hot_tub_outlined, hotel, hotel_outlined, info, insert_chart, insert_chart_outlined, "
    "insert_comment, insert_comment_outlined, insert_drive_file, insert_drive_file_outlined, "
    "insert_link, insert_link_outlined, insert_photo, insert_photo_outlined, insights, "
    "insights_outlined, kayaking, kayaking_outlined, keyboard, keyboard_outlined, kitchen, "
    "kitchen_outlined, kitesurfing, kitesurfing_outlined, landscape, landscape_outlined, language, "
    "laptop, laptop_outlined, leaderboard, leaderboard_outlined, lightbulb, list, local_cafe, "
    "local_cafe_outlined, local_dining, local_dining_outlined, local_shipping, local_shipping_outlined, "
    "local_taxi, local_taxi_outlined, location_on, lock, lock_open, lock_open_outlined, lock_outlined, "
    "loyalty, loyalty_outlined, mail, map, medical_services, memory, memory_outlined, menu, merge_type, "
    "merge_type_outlined, message, mic, military_tech, military_tech_outlined, money, money_outlined, "
    "mouse, mouse_outlined, movie, movie_outlined, music_note, music_note_outlined, navigation, "
    "new_releases, new_releases_outlined, nightlife, nightlife_outlined, nightlife_sharp, "
    "notification_important, notification_important_outlined, notifications, numbers, outdoor_grill, "
    "outdoor_grill_outlined, palette, park, park_outlined, park_sharp, pause, pedal_bike, "
    "pedal_bike_outlined, people_alt, people_alt_outlined, person, pets, pets_outlined, phone, "
    "photo_library, piano, piano_outlined, pie_chart, pie_chart_outlined, play_arrow, policy, "
    "policy_outlined, pool, pool_outlined, pool_sharp, print, print_outlined, priority_high, "
    "priority_high_outlined, privacy_tip, privacy_tip_outlined, public, queue_music_outlined, redeem, "
    "redeem_outlined, redo, redo_outlined, refresh, report_problem, report_problem_outlined, restaurant, "
    "restaurant_outlined, router, router_outlined, rowing, rowing_outlined, sailing, sailing_outlined, "
    "save, scanner, scanner_outlined, scatter_plot, scatter_plot_outlined, schedule, school, science, "
    "scuba_diving, scuba_diving_outlined, search, security, security_outlined, select_all, "
    "select_all_outlined, send, settings, settings_applications, settings_applications_outlined, "
    "settings_ethernet, settings_ethernet_outlined, settings_input_antenna, "
    "settings_input_antenna_outlined, settings_input_component, settings_input_component_outlined, "
    "settings_input_hdmi, settings_input_hdmi_outlined, settings_input_svideo, "
    "settings_input_svideo_outlined, settings_overscan, settings_overscan_outlined, settings_phone, "
    "settings_phone_outlined, settings_power, settings_power_outlined, settings_remote, "
    "settings_remote_outlined, settings_voice, settings_voice_outlined, shopping_cart, "
    "shopping_cart_outlined, show_chart, show_chart_outlined, shower, shower_outlined, "
    "signal_cellular_alt, skateboarding, skateboarding_outlined, skip_next, skip_previous, smartphone, "
    "smartphone_outlined, snowboarding, snowboarding_outlined, sort, sort_outlined, spa, spa_outlined, "
    "sports_bar, sports_bar_outlined, sports_bar_sharp, sports_baseball, sports_baseball_outlined, "
    "sports_basketball, sports_cricket, sports_cricket_outlined, sports_esports, "
    "sports_esports_outlined, sports_football, sports_football_outlined, sports_golf, "
    "sports_golf_outlined, sports_gymnastics, sports_gymnastics_outlined, sports_handball, "
    "sports_handball_outlined, sports_hockey, sports_hockey_outlined, sports_kabaddi, "
    "sports_kabaddi_outlined, sports_martial_arts, sports_martial_arts_outlined, sports_motorsports, "
    "sports_motorsports_outlined, sports_rugby, sports_rugby_outlined, sports_soccer, sports_tennis, "
    "sports_volleyball, sports_volleyball_outlined, stacked_line_chart, stacked_line_chart_outlined, "
    "star, stop, storage, storage_outlined, store, store_outlined, subway, subway_outlined, support, "
    "support_outlined, surfing, surfing_outlined, swap_vert, swap_vert_outlined, sync, system_update, "
    "system_update_outlined, tablet, tablet_outlined, text_format, text_format_outlined, "
    "theater_comedy_outlined, theatre_comedy, timer, train, train_outlined, translate, trending_down, "
    "trending_down_outlined, trending_flat, trending_flat_outlined, trending_up, trending_up_outlined, "
    "tune, tune_outlined, two_wheeler, two_wheeler_outlined, undo, undo_outlined, update, "
    "update_outlined, upgrade, upgrade_outlined, upload_file, verified_user, verified_user_outlined, "
    "videocam, volume_down, volume_mute, volume_off, volume_up, vpn_key, vpn_key_outlined, "
    "wallet_giftcard, wallet_giftcard_outlined, warning, warning_outlined, watch, watch_outlined, water, "
    "water_outlined, waves, waves_outlined, wc, wc_outlined, wheelchair_pickup, "
    "wheelchair_pickup_outlined, wifi, work, work_outlined, workspace_premium, workspace_premium_outlined";

// Draws the icon and converts it to ARGB32, so QImage equality compares pixels in one fixed format
// whatever format the pixmap had.
QImage render(const QString& name, const QColor& color = Qt::black, int size = 48)
{
    return IconMapper::getPixmap(name, color, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(IconMapperTable, HoldsExactlyTheDocumentedNames)
{
    // Splitting depends on exactly ", " between names. The count of 514 catches both a broken
    // split and an edited list before the comparison runs.
    QStringList expected = QString::fromLatin1(kDocumentedNames).split(QStringLiteral(", "));
    ASSERT_EQ(expected.size(), 514);

    const QStringList names = IconMapper::names();
    // A name listed twice in the table would make this set smaller than 514.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 514);
    QStringList sorted = names;
    sorted.sort();
    expected.sort();
    // Sorting both lists lets the table keep any order while still having to hold exactly the
    // documented names.
    EXPECT_EQ(sorted, expected);
}

TEST(IconMapperTable, EveryNameHasItsOwnLoadableSvg)
{
    for (const QString& name : IconMapper::names()) {
        SCOPED_TRACE(name.toStdString());
        // Each path must lie under :/icons/, must not be the help fallback, must exist and must
        // parse as valid SVG. A missing file ends the whole test at the first such name, because
        // ASSERT returns from the test body.
        const QString path = IconMapper::resourcePath(name);
        EXPECT_TRUE(path.startsWith(QStringLiteral(":/icons/"))) << path.toStdString();
        EXPECT_NE(path, kHelpPath);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        QSvgRenderer renderer(path);
        EXPECT_TRUE(renderer.isValid()) << path.toStdString();
    }
}

// One expected lookup: the name passed to resourcePath and the exact resource path it must yield.
struct MappingCase {
    const char* name;
    const char* path;
};
// gtest prints only the icon name for a failing case, instead of the struct's raw bytes.
void PrintTo(const MappingCase& row, std::ostream* out) { *out << row.name; }

class IconMapperMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(IconMapperMapping, ResolvesToTheMaterialFile)
{
    SCOPED_TRACE(std::string("name \"") + GetParam().name + "\"");
    // Comparing as std::string lets gtest print both paths when they differ.
    EXPECT_EQ(IconMapper::resourcePath(QLatin1String(GetParam().name)).toStdString(), GetParam().path);
}

// A suffix picks the style folder, with "_rounded" mapping to the "round" folder. Lookup is exact:
// "School", "school " and "lock_Outlined" are unknown. "file_download" and "help_outline" are real
// file names but not table names, so they fall back too. "menu_outlined" is unknown even though
// "menu" is listed, so a suffix does not create a name.
INSTANTIATE_TEST_SUITE_P(
    IconMapper, IconMapperMapping,
    ::testing::Values(
        // Plain names and style suffixes.
        MappingCase{"school", ":/icons/filled/school.svg"},
        MappingCase{"lock_outlined", ":/icons/outlined/lock.svg"},
        MappingCase{"attach_money_rounded", ":/icons/round/attach_money.svg"},
        MappingCase{"attach_money_sharp", ":/icons/sharp/attach_money.svg"},
        MappingCase{"error_outlined", ":/icons/outlined/error.svg"},
        MappingCase{"queue_music_outlined", ":/icons/outlined/queue_music.svg"},
        MappingCase{"theater_comedy_outlined", ":/icons/outlined/theater_comedy.svg"},
        // The names that stand for a differently named icon.
        MappingCase{"download_file", ":/icons/filled/file_download.svg"},
        MappingCase{"globe", ":/icons/filled/language.svg"},
        MappingCase{"guitar_alt", ":/icons/filled/queue_music.svg"},
        MappingCase{"theatre_comedy", ":/icons/filled/theater_comedy.svg"},
        MappingCase{"wallet_giftcard", ":/icons/filled/card_giftcard.svg"},
        MappingCase{"wallet_giftcard_outlined", ":/icons/outlined/card_giftcard.svg"},
        MappingCase{"confirmation_number", ":/icons/filled/confirmation_number.svg"},
        MappingCase{"confirmation_number_outlined", ":/icons/outlined/confirmation_number.svg"},
        MappingCase{"fishing", ":/icons/filled/sports.svg"},
        MappingCase{"fishing_outlined", ":/icons/outlined/sports.svg"},
        MappingCase{"camping", ":/icons/filled/forest.svg"},
        MappingCase{"camping_outlined", ":/icons/outlined/forest.svg"},
        MappingCase{"pie_chart_outlined", ":/icons/filled/pie_chart.svg"},
        // Older names the icon set now files under a newer name.
        MappingCase{"format_underline", ":/icons/filled/format_underlined.svg"},
        MappingCase{"format_underline_outlined", ":/icons/outlined/format_underlined.svg"},
        // Not in the table: the help icon, whatever the name resembles.
        MappingCase{"School", ":/icons/filled/help_outline.svg"},
        MappingCase{"", ":/icons/filled/help_outline.svg"},
        MappingCase{"file_download", ":/icons/filled/help_outline.svg"},
        MappingCase{"school ", ":/icons/filled/help_outline.svg"},
        MappingCase{"lock_Outlined", ":/icons/filled/help_outline.svg"},
        MappingCase{"menu_outlined", ":/icons/filled/help_outline.svg"},
        MappingCase{"help_outline", ":/icons/filled/help_outline.svg"}),
    [](const auto& info) {
        // The icon name as it is, a space or other sign as "_"; the empty name as "Empty".
        std::string name = info.param.name;
        // Turns each non-alphanumeric character into an underscore, so "school " becomes the test
        // name "school_".
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // gtest does not accept an empty test name, so the empty icon name gets "Empty" instead.
        return name.empty() ? std::string("Empty") : name;
    });

TEST(IconMapperMapping, AliasesShowTheSameIconAsTheirTarget)
{
    // Each alias paired with the table name whose icon it must show.
    const std::pair<const char*, const char*> aliases[] = {
        {"globe", "language"},
        {"camping", "forest"},
        {"camping_outlined", "forest_outlined"},
        {"wallet_giftcard", "card_giftcard"},
        {"wallet_giftcard_outlined", "card_giftcard_outlined"},
        {"pie_chart_outlined", "pie_chart"},
    };
    for (const auto& [alias, target] : aliases) {
        SCOPED_TRACE(alias);
        // The alias must resolve to the same resource path as its target and render to identical
        // pixels.
        EXPECT_EQ(IconMapper::resourcePath(QLatin1String(alias)), IconMapper::resourcePath(QLatin1String(target)));
        EXPECT_EQ(render(QLatin1String(alias)), render(QLatin1String(target)));
    }
}

// For each name with a style suffix whose plain name is also listed, the variant must resolve to a
// different file than the plain name.
TEST(IconMapperStyles, EveryStyleVariantHasItsOwnFile)
{
    const QStringList names = IconMapper::names();
    int variants = 0;
    for (const QString& name : names) {
        for (const char* suffix : {"_outlined", "_rounded", "_sharp"}) {
            if (!name.endsWith(QLatin1String(suffix)))
                continue;
            // Removes the suffix by its length, so "lock_outlined" loses its 9 characters and
            // becomes "lock".
            const QString plain = name.chopped(static_cast<qsizetype>(qstrlen(suffix)));
            // "pie_chart_outlined" deliberately shows the filled pie chart.
            if (!names.contains(plain) || name == QStringLiteral("pie_chart_outlined"))
                continue;
            SCOPED_TRACE(name.toStdString());
            ++variants;
            EXPECT_NE(IconMapper::resourcePath(name), IconMapper::resourcePath(plain));
        }
    }
    // Requiring more than 200 checked pairs ensures the suffix matching actually found variants,
    // rather than passing because it checked none.
    EXPECT_GT(variants, 200);
}

TEST(IconMapperStyles, StylesAreDrawnDifferently)
{
    // Only pairs whose glyphs differ in the icon set: many outlined or sharp drawings, such as
    // the sharp dollar sign or the sharp dumbbell, look exactly like the filled one.
    const std::pair<const char*, const char*> pairs[] = {
        {"lock", "lock_outlined"},
        {"attach_money", "attach_money_rounded"},
        {"fitness_center", "fitness_center_rounded"},
        {"fitness_center_rounded", "fitness_center_sharp"},
        {"beach_access", "beach_access_sharp"},
        {"casino", "casino_sharp"},
        {"cloud", "cloud_outlined"},
        {"grade", "grade_outlined"},
        {"wallet_giftcard", "wallet_giftcard_outlined"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(first) + " / " + second);
        // Distinct files are not enough here; the rendered pixels must differ too.
        EXPECT_NE(render(QLatin1String(first)), render(QLatin1String(second)));
    }
}

// Each run gets one colour and one device pixel ratio.
class IconMapperColour : public ::testing::TestWithParam<std::tuple<QRgb, qreal>> {};

// Rendering the same icon in several colours and densities also checks that the pixmap cache
// tells them apart.
TEST_P(IconMapperColour, GlyphIsDrawnInTheRequestedColour)
{
    // The same "school" icon is requested at size 40 in every colour and ratio.
    const auto [rgb, ratio] = GetParam();
    const QPixmap pixmap = IconMapper::getPixmap(QStringLiteral("school"), QColor(rgb), 40, ratio);
    // The logical size stays 40×40 while the physical size scales with the ratio, giving 80×80
    // pixels at 2.0.
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(40, 40));
    EXPECT_EQ(pixmap.size(), QSize(40, 40) * ratio);

    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only fully transparent and fully opaque pixels are counted. Antialiased edge pixels
            // with partial alpha are neither counted nor checked for colour.
            if (qAlpha(pixel) == 0) {
                ++transparent;
            } else if (qAlpha(pixel) == 255) {
                ++opaque;
                // Every opaque pixel must be exactly the requested colour. ASSERT stops at the
                // first wrong pixel instead of reporting one failure per pixel.
                ASSERT_EQ(pixel, rgb) << "at " << x << "," << y;
            }
        }
    }
    // The school glyph covers a good part of its box but not all of it.
    const int pixels = image.width() * image.height();
    // At ratio 2.0 the image has 6400 pixels, so there must be more than 640 opaque pixels and
    // more than 640 transparent ones.
    EXPECT_GT(opaque, pixels / 10);
    EXPECT_GT(transparent, pixels / 10);
}

// Combine yields 3 colours × 2 ratios, so 6 runs.
INSTANTIATE_TEST_SUITE_P(IconMapper, IconMapperColour,
                         ::testing::Combine(::testing::Values(qRgb(0xd3, 0x2f, 0x2f), qRgb(0x19, 0x76, 0xd2),
                                                              qRgb(0x61, 0x61, 0x61)),
                                            ::testing::Values(1.0, 2.0)));

// getIcon must draw the same pixels as getPixmap for the same name, colour and size.
TEST(IconMapperIcon, IconMatchesThePixmapOfTheSameName)
{
    const QColor colour(0x2e, 0x7d, 0x32);
    const QIcon icon = IconMapper::getIcon(QStringLiteral("school"), colour, 40);
    ASSERT_FALSE(icon.isNull());
    // At ratio 1.0, the icon's 40×40 pixmap must equal a direct render.
    const QImage fromIcon = icon.pixmap(QSize(40, 40), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(fromIcon, render(QStringLiteral("school"), colour, 40));
    const QImage dense = icon.pixmap(QSize(40, 40), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // At ratio 2.0 the icon gives an 80×80 image, matching the density it was asked for.
    EXPECT_EQ(dense.size(), QSize(80, 80));
}

// Unknown and empty names render exactly like help_outline.
TEST(IconMapperIcon, UnknownNamesShowTheHelpIcon)
{
    const QImage help = render(QStringLiteral("help_outline"));
    EXPECT_EQ(render(QStringLiteral("School")), help);
    EXPECT_EQ(render(QString()), help);
    // Lowercase "school" is a listed name, so it must not draw the fallback.
    EXPECT_NE(render(QStringLiteral("school")), help);
    // "help" is itself in the table, so it must draw something other than the help_outline
    // fallback.
    EXPECT_NE(render(QStringLiteral("help")), help);
}

// uiIcon resolves screen icon names, some of which, such as "table_chart" and "auto_stories", are
// not in the lesson table. Each must draw a real glyph, no two may draw the same one, and unknown
// or empty names must fall back.
TEST(IconMapperIcon, ScreenIconsAreDrawnAndUnknownOnesFallBack)
{
    const auto image = [](const QIcon& icon) {
        // All screen icons are compared as 24×24 images at ratio 1.0.
        return icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // The reference image for the fallback, drawn through uiIcon itself.
    const QImage help = image(IconMapper::uiIcon(QStringLiteral("help_outline"), Qt::black));
    const char* const screenIcons[] = {
        "menu", "arrow_back", "content_copy", "error", "school", "book", "cloud_download", "table_chart",
        "style", "auto_stories", "edit", "settings", "info", "upload_file", "download", "cleaning_services",
        "restore", "lock", "lock_open", "check_circle", "expand_more", "expand_less", "close", "volume_up",
        "play_arrow", "check", "emoji_events", "star", "search", "translate",
    };
    QSet<QByteArray> drawn;
    for (const char* name : screenIcons) {
        SCOPED_TRACE(name);
        const QImage icon = image(IconMapper::uiIcon(QLatin1String(name), Qt::black));
        EXPECT_NE(icon, help);
        // Keying the set by raw pixel bytes merges identical drawings into one entry, so two names
        // drawing the same glyph leave the set smaller than the array.
        drawn.insert(QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()));
    }
    // The count must equal the array length, which means every screen icon looks different from
    // all the others.
    EXPECT_EQ(drawn.size(), static_cast<qsizetype>(std::size(screenIcons)));
    // A name outside the screen set, and the empty name, both draw the fallback glyph.
    EXPECT_EQ(image(IconMapper::uiIcon(QStringLiteral("no_such_icon"), Qt::black)), help);
    EXPECT_EQ(image(IconMapper::uiIcon(QString(), Qt::black)), help);
}

}  // namespace
