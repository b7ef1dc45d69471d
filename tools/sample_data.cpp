/*
 * Makes up race and odds files with fields at fixed byte positions, in one of two layouts, from a
 * seed. sampleFiles walks meetings and races, gets each race from planRace and hands it to one
 * builder per file kind, which fills an Image of blanks. racePlans calls the same planRace, so it
 * reports the venues and runner counts that the files hold. Values depend on the order of draws:
 * an added draw shifts what follows from the same generator. Options should pass optionsProblem
 * first, because the builders index tables and slots by them.
 */
#include "tools/sample_data.hpp"

#include "engine/file_system.hpp"
#include "text/code_page.hpp"

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

namespace oddsconv::sample {

namespace {

// Runs parallel to kVenueNames: meeting m takes entry m - 1 of both, so the two must be changed
// together.
constexpr std::array<int, kMaxMeetings> kVenueCodes{26, 56, 57, 61, 62, 66, 30, 31, 32,
                                                    33, 34, 35, 36, 41, 42, 43, 44, 45,
                                                    46, 47, 48, 50, 51, 52, 53, 54};

constexpr std::array<std::u32string_view, kMaxMeetings> kVenueNames{
    U"名古屋", U"浦和", U"船橋",   U"大井", U"川崎", U"笠松", U"門別", U"盛岡",   U"水沢",
    U"金沢",   U"園田", U"姫路",   U"高知", U"佐賀", U"帯広", U"旭川", U"岩見沢", U"北見",
    U"上山",   U"足利", U"宇都宮", U"高崎", U"三条", U"益田", U"福山", U"荒尾"};

constexpr std::array<std::u32string_view, 12> kRaceTitles{
    U"スプリング特別", U"ジュニアカップ", U"若駒賞",         U"新春杯",
    U"梅見月賞",       U"ウインター特別", U"ゴールド争覇",   U"記念競走",
    U"ダービー",       U"羽田盃",         U"シルバーカップ", U"オープン特別"};

constexpr std::array<std::u32string_view, 6> kRaceClasses{U"サラ系一般Ｃ１", U"サラ系一般Ｂ２",
                                                          U"サラ系３歳",     U"サラ系４歳以上",
                                                          U"アラブ系一般",   U"サラ系２歳新馬"};

constexpr std::array<std::u32string_view, 20> kNameHeads{
    U"サクラ",   U"キタサン",     U"ゴールド", U"シルバー", U"ハヤテ",     U"ミラクル", U"スター",
    U"ブラック", U"ホワイト",     U"ドリーム", U"ウイン",   U"メイショウ", U"エイシン", U"トウカイ",
    U"ダイワ",   U"ヴィクトリー", U"ジャスタ", U"ガッツ",   U"パープル",   U"ベル"};

constexpr std::array<std::u32string_view, 14> kNameTails{
    U"ウェイ",   U"ボーイ",   U"クイーン", U"キング", U"ロード", U"テイオー", U"ダンサー",
    U"ブレイブ", U"ポイント", U"アロー",   U"ー",     U"ガール", U"ビート",   U"ゼット"};

// Each name is three full-width characters, blanks included, which is exactly the 6 bytes of the
// jockey field in deFile.
constexpr std::array<std::u32string_view, 16> kJockeys{
    U"山田　", U"佐藤健", U"鈴木　", U"高橋勇", U"田中　", U"伊藤　", U"渡辺英", U"中村　",
    U"小林　", U"加藤和", U"吉田　", U"山本誠", U"松本　", U"井上　", U"木村武", U"林　　"};

// A generator fixed by the standard (seed_seq and mt19937_64), so the same
// seed gives the same files everywhere.
class Random {
public:
    // seed_seq keeps 32 bits of each value, so the seed goes in as two halves. The race number
    // separates the streams of a meeting: 0 for its guideline, 1 to 12 for the plans and 101 to
    // 112 for the odds.
    Random(std::uint64_t seed, int meeting, int race) {
        std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                          static_cast<std::uint32_t>(meeting), static_cast<std::uint32_t>(race)};
        engine_.seed(seq);
    }
    // Both ends are included, and lo must not exceed hi. The remainder is taken by hand because
    // the standard leaves the algorithm of uniform_int_distribution to each library.
    int between(int lo, int hi) {
        return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    template <typename Array> auto pick(const Array& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

// A file image of blanks; fields are put at 1-based positions.
class Image {
public:
    explicit Image(std::size_t length) : bytes_(length, ' ') {}
    // Replaces as many bytes as it is given, so the image keeps its length only while the field
    // ends inside it; a longer field would make the image grow. Position 0 or one far past the end
    // throws.
    Image& put(std::size_t position, std::string_view bytes) {
        bytes_.replace(position - 1, bytes.size(), bytes);
        return *this;
    }
    // Moves the bytes out, so it must be the last call on an image.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

std::string number(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Text in CP932, cut at a character boundary to at most `width` bytes and
// padded with blanks to exactly `width`.
std::string fitted(std::u32string_view text, std::size_t width) {
    std::string out;
    for (char32_t c : text) {
        // Encoding one character at a time keeps two-byte characters whole: with one byte left, a
        // kanji is dropped and a blank fills the gap.
        const std::string one = encodeCp932(std::u32string_view(&c, 1));
        if (out.size() + one.size() > width)
            break;
        out += one;
    }
    out.resize(width, ' ');
    return out;
}

// Full-width text padded with ideographic spaces to exactly `width` bytes.
std::string fullWidth(std::u32string_view text, std::size_t width) {
    std::u32string padded(text);
    // An ideographic space takes two bytes. A name of five full-width characters, 10 bytes, gets
    // four of them to fill 18.
    while (encodeCp932(padded).size() + 2 <= width)
        padded += U'　';
    return fitted(padded, width);
}

// An odds value of `width` characters (5 or 6), as the client writes it:
// tenths with a period while they fit, a whole number of three (width 5) or
// four (width 6) digits above that.
std::string oddsText(Random& random, std::size_t width, int minTenths = 11) {
    // Four draws in ten fall below 10.0, four between 10.0 and 99.9, and two above. minTenths
    // raises only the lowest group and must not exceed 99. 2345 tenths become "  234" at width 5
    // and " 234.5" at width 6.
    const int bucket = random.between(0, 9);
    const int wholeFrom = width == 5 ? 1000 : 10000; // 100.0 or 1000.0
    const int tenths = bucket < 4   ? random.between(minTenths, 99)
                       : bucket < 8 ? random.between(100, 999)
                                    : random.between(1000, wholeFrom * 10 - 1);
    if (tenths >= wholeFrom)
        return number(width == 5 ? "%5d" : "%6d", tenths / 10);
    return number(width == 5 ? "%3d" : "%4d", tenths / 10) + "." + number("%d", tenths % 10);
}

std::string raceField(Random& random) {
    static constexpr std::array<int, 6> kValues{16, 80, 48, 1, 112, 16};
    // 16 is listed twice, so it comes up twice as often as each other value.
    return number("%04d", random.pick(kValues));
}

std::string twoDigits(int n) {
    return number("%02d", n);
}
std::string twoChars(int n) {
    return number("%2d", n);
}

int frameOf(int runner, int runners) {
    // Rounds runner * 8 / runners up, so the last runner is always in frame 8. With 16 runners,
    // runner 3 gives 39 / 16, frame 2.
    return runners <= 8 ? runner : (runner * 8 + runners - 1) / runners;
}

struct Race {
    std::string venue;
    int race;
    int runners;
    std::u32string title;
    std::u32string raceClass;
    int postMinutes; // minutes after midnight
};

// Starts a new generator from seed, meeting and race, so repeated calls give the same race
// whatever was drawn elsewhere. The upper limit of 16 runners matches the pair tables of uoFile
// and joFile.
Race planRace(const Options& options, int meeting, int race) {
    Random random(options.seed, meeting, race);
    Race r;
    r.venue = venueCode(meeting);
    r.race = race;
    r.runners = random.between(8, 16);
    r.raceClass = std::u32string(random.pick(kRaceClasses));
    r.title = std::u32string(kVenueNames[static_cast<std::size_t>(meeting - 1)]) +
              std::u32string(random.pick(kRaceTitles));
    // Starts are 35 minutes apart with up to 4 added, so they stay in race order. Race 1 falls at
    // 10:30 to 10:34, race 12 at 16:55 to 16:59.
    r.postMinutes = 10 * 60 + 30 + 35 * (race - 1) + random.between(0, 4);
    return r;
}

std::string postTime(const Race& r, bool colon) {
    return twoDigits(r.postMinutes / 60) + (colon ? ":" : "") + twoDigits(r.postMinutes % 60);
}

// The race name at its position: SPAT4 38 bytes; D-net 28 bytes, 12 bytes
// that are not part of it, and 26 more.
void putRaceName(Image& image, const Options& options, const Race& r, std::size_t position) {
    if (options.layout == Layout::Spat4) {
        image.put(position, fitted(r.title + U"（" + r.raceClass + U"）", 38));
        return;
    }
    image.put(position, fitted(r.raceClass, 28));
    image.put(position + 28, fitted(U"ﾀﾞｰﾄ" + std::u32string(U"1400m"), 12));
    image.put(position + 40, fitted(r.title, 26));
}

std::string guideline(const Options& options, int meeting, Random& random) {
    const bool dnet = options.layout == Layout::Dnet;
    Image image(dnet ? 1041 : 1038);
    const std::size_t s = dnet ? 3 : 0;
    // Month and day come from the seed alone, so all meetings share one date. Days stop at 28 to
    // be valid in every month; seed 30 gives month 7, day 3.
    const int month = 1 + static_cast<int>(options.seed % 12);
    const int day = 1 + static_cast<int>((options.seed / 12) % 28);
    const std::string date = "2026" + twoDigits(month) + twoDigits(day);
    image.put(1, "22");
    image.put(3, number("%08d", 10000000 + meeting * 1111));
    image.put(39, dnet ? date : date.substr(2));
    image.put(60, fitted(kVenueNames[static_cast<std::size_t>(meeting - 1)], 12));
    image.put(154 + s, venueCode(meeting));
    image.put(157 + s, twoDigits(random.between(1, 12)));
    image.put(159 + s, twoDigits(random.between(1, 6)));
    image.put(161 + s, "1");
    // All twelve slots are filled, with zeros for races that are not held; those take no draw.
    for (int r = 1; r <= kMaxRaces; ++r)
        image.put(163 + s + 4 * static_cast<std::size_t>(r - 1),
                  r <= options.races ? raceField(random) : std::string("0000"));
    return image.take();
}

std::string zoFile(const Options& options, const Race& r, Random& random) {
    const bool dnet = options.layout == Layout::Dnet;
    // Fields before the race name move by 4 in D-net. Those after it move by 32, because the name
    // area there is also 28 bytes longer, 66 against 38.
    const std::size_t s = dnet ? 32 : 0;
    const std::size_t h = dnet ? 4 : 0;
    Image image(1000 + s);
    image.put(1, "ZO" + r.venue + twoDigits(r.race));
    image.put(55 + h, r.venue).put(62 + h, twoDigits(r.race)).put(64 + h, postTime(r, true));
    putRaceName(image, options, r, 69 + h);
    image.put(174 + s, twoChars(r.runners));
    std::size_t p = 176 + s;
    const int frames = std::min(8, r.runners);
    for (int i = 1; i <= 8; ++i) {
        // The position advances in the loop step, so an absent pair still takes its 5 blanks. The
        // 36 pairs fill 180 bytes, from 176 to 355 before the shift.
        for (int j = i; j <= 8; ++j, p += 5) {
            // A frame pair with itself needs two runners in the frame.
            const bool present = j <= frames && (i != j || r.runners >= 8 + i);
            image.put(p, present ? oddsText(random, 5) : std::string(5, ' '));
        }
    }
    for (int k = 1; k <= r.runners; ++k) {
        // Each runner has 17 bytes: number 2, then three odds of 5. The last two are a range half
        // a point wide, such as 2.3 and 2.8 for a low of 23. Runner 2 starts at 693 before the
        // shift.
        const std::size_t e = 676 + s + 17 * static_cast<std::size_t>(k - 1);
        const int low = random.between(10, 30);
        image.put(e, twoChars(k)).put(e + 2, oddsText(random, 5));
        image.put(e + 7, number("%3d", low / 10) + "." + number("%d", low % 10));
        image.put(e + 12, number("%3d", (low + 5) / 10) + "." + number("%d", (low + 5) % 10));
    }
    return image.take();
}

std::string uoFile(const Options& options, const Race& r, Random& random) {
    const bool dnet = options.layout == Layout::Dnet;
    const std::size_t s = dnet ? 32 : 0;
    const std::size_t h = dnet ? 4 : 0;
    Image image(900 + s);
    image.put(1, "UO" + r.venue + twoDigits(r.race));
    image.put(55 + h, r.venue).put(62 + h, twoDigits(r.race)).put(64 + h, postTime(r, true));
    putRaceName(image, options, r, 69 + h);
    image.put(161 + s, twoChars(r.runners));
    std::size_t p = 163 + s;
    for (int i = 1; i <= 15; ++i) {
        // Slots are laid out for 16 runners whatever the field, 120 pairs of 6 bytes, so a pair's
        // position never depends on the runner count. The lowest odds here are 2.0.
        for (int j = i + 1; j <= 16; ++j, p += 6)
            image.put(p, j <= r.runners ? oddsText(random, 6, 20) : std::string(6, ' '));
    }
    return image.take();
}

std::string joFile(const Race& r, Random& random) {
    Image image(1400);
    image.put(1, "JO" + r.venue + twoDigits(r.race));
    std::size_t p = 163;
    for (int i = 1; i <= 15; ++i) {
        for (int j = i + 1; j <= 16; ++j, p += 10) {
            // continue still runs the loop step, so the skipped pair keeps its 10 blanks.
            if (j > r.runners)
                continue;
            const int low = random.between(11, 1500);
            const int high = low + random.between(1, 500);
            auto tenths = [](int t) {
                // Both forms are 5 characters: 999 gives " 99.9", and 1234 gives "  123" with the
                // tenth dropped.
                return t >= 1000 ? number("%5d", t / 10)
                                 : number("%3d", t / 10) + "." + number("%d", t % 10);
            };
            image.put(p, tenths(low)).put(p + 5, tenths(high));
        }
    }
    return image.take();
}

std::string deFile(const Options& options, const Race& r, Random& random) {
    const bool dnet = options.layout == Layout::Dnet;
    // Runner records begin right after the race name. A D-net record has 37 bytes against 35:
    // three one-byte fields more, and an age of one digit instead of two.
    const std::size_t first = dnet ? 130 : 102;
    const std::size_t step = dnet ? 37 : 35;
    Image image(first + step * static_cast<std::size_t>(r.runners));
    image.put(1, "DE" + r.venue + twoDigits(r.race));
    image.put(39, r.venue).put(46, twoDigits(r.race)).put(48, twoChars(r.runners));
    image.put(50, random.between(1, 2) == 1 ? "1" : "2");
    image.put(54, number("%04d", 800 + 100 * random.between(0, 12)));
    image.put(59, postTime(r, false));
    if (dnet) {
        image.put(64, fitted(r.raceClass, 28));
        image.put(92, fitted(U"ﾀﾞｰﾄ" + std::u32string(U"1400m"), 12));
        image.put(104, fitted(r.title, 26));
    } else {
        image.put(64, fitted(r.title + U"（" + r.raceClass + U"）", 38));
    }
    for (int k = 1; k <= r.runners; ++k) {
        const std::size_t p = first + step * static_cast<std::size_t>(k - 1);
        std::u32string name =
            std::u32string(random.pick(kNameHeads)) + std::u32string(random.pick(kNameTails));
        // Nine full-width characters fill the 18 bytes of the name field. A head of six and a tail
        // of four lose the last one.
        if (name.size() > 9)
            name.resize(9);
        const std::string weight =
            number("%2d", random.between(51, 58)) + "." + (random.between(0, 1) ? "0" : "5");
        const int age = random.between(2, 9);
        image.put(p, twoChars(frameOf(k, r.runners))).put(p + 2, twoChars(k));
        image.put(p + 4, random.between(0, 1) ? "1" : "2");
        image.put(p + 5, fullWidth(name, 18));
        if (dnet) {
            image.put(p + 23, "0").put(p + 24, weight).put(p + 28, "1");
            image.put(p + 29, number("%d", age)).put(p + 30, fitted(random.pick(kJockeys), 6));
            image.put(p + 36, "0");
        } else {
            image.put(p + 23, weight).put(p + 27, twoChars(age));
            image.put(p + 29, fitted(random.pick(kJockeys), 6));
        }
    }
    return image.take();
}

} // namespace

// An empty result means that the options are within range. The limits are spelled out in the
// messages and must follow kMaxMeetings and kMaxRaces.
std::string optionsProblem(const Options& options) {
    if (options.meetings < 1 || options.meetings > kMaxMeetings)
        return "meetings must be 1 to 26";
    if (options.races < 1 || options.races > kMaxRaces)
        return "races must be 1 to 12";
    return {};
}

// Meetings count from 1. The remainder wraps larger numbers, so 27 gives the code of meeting 1;
// kVenueNames is indexed without wrapping.
std::string venueCode(int meeting) {
    return twoDigits(kVenueCodes[static_cast<std::size_t>(meeting - 1) % kVenueCodes.size()]);
}

std::vector<RacePlan> racePlans(const Options& options) {
    std::vector<RacePlan> plans;
    for (int m = 1; m <= options.meetings; ++m) {
        for (int race = 1; race <= options.races; ++race) {
            const Race r = planRace(options, m, race);
            plans.push_back({r.venue, r.race, r.runners});
        }
    }
    return plans;
}

// Each meeting gives one UY file, then ZO, UO and DE for each race, with JO before DE in SPAT4.
// Two meetings of 12 races make 98 files in SPAT4 and 74 in D-net.
std::vector<SampleFile> sampleFiles(const Options& options) {
    std::vector<SampleFile> files;
    for (int m = 1; m <= options.meetings; ++m) {
        Random meetingRandom(options.seed, m, 0);
        files.push_back({"UY-" + std::to_string(m) + ".pat", guideline(options, m, meetingRandom)});
        for (int race = 1; race <= options.races; ++race) {
            const Race r = planRace(options, m, race);
            // Odds of their own generator per race, apart from the plan.
            Random random(options.seed, m, 100 + race);
            const std::string key = r.venue + twoDigits(race) + ".pat";
            files.push_back({"ZO" + key, zoFile(options, r, random)});
            files.push_back({"UO" + key, uoFile(options, r, random)});
            // joFile draws from the generator that deFile uses next, so for one seed the two
            // layouts have the same race plan but different draws in their DE files.
            if (options.layout == Layout::Spat4)
                files.push_back({"JO" + key, joFile(r, random)});
            files.push_back({"DE" + key, deFile(options, r, random)});
        }
    }
    return files;
}

// All files are built before the first is written. Missing parent folders are created, and an
// existing folder is no error. The first failed write ends the run with its error and leaves the
// files already written in place; otherwise the result is the number of files.
std::expected<std::size_t, FileError> writeSampleFolder(const std::filesystem::path& folder,
                                                        const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return std::unexpected(FileError{FileAction::MakeFolder, folder, ec});
    const std::vector<SampleFile> files = sampleFiles(options);
    for (const SampleFile& file : files) {
        if (auto written = systemFileSystem().writeFileAtomically(folder / file.name, file.bytes);
            !written)
            return std::unexpected(written.error());
    }
    return files.size();
}

} // namespace oddsconv::sample
