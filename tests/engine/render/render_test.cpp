/*
 * Exercises camera projection, materials, fog and light settings, particles, texture decoding and
 * terrain heights without drawing a frame. Most tests build a World, add components to its objects
 * and read the results back. Particle systems and the terrain are set up on objects not yet awake,
 * so their settings are in place when they wake. The screen size and fog settings are reached
 * through static calls, so the camera fixture sets the size anew before each test. Images are
 * encoded in memory by stb, whose writer is compiled into this file with static functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The tolerance holds for each axis by itself, not for the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The members depend on their order: the camera object is a reference into the world and the
// camera one into that object, so the world must be built first and destroyed last. The size is
// set before each test because one of them changes it to 400 x 400.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Device::setScreenSize(800, 480); }
    World world;
    Object& camObj = world.createObject("Main Camera");
    Camera& cam = camObj.addComponent<Camera>();
};

// Sends screen points out as rays and projects points on those rays back, with the camera moved
// and turned so that a mix-up of axes or a missing offset cannot cancel out. Corners and
// off-centre points are included because the centre would hide a wrong scale.
TEST_F(CameraTest, ScreenPointRaysAndWorldToScreenAgree) {
    camObj.transform().setPosition({3, 1.5f, -2});
    camObj.transform().setEulerAngles({10, 35, 0});
    cam.fieldOfView = 50;
    std::vector<Vec3> screenPoints = {{400, 240, 0}, {0, 0, 0}, {800, 480, 0}, {123, 400, 0}, {799, 7, 0}};
    for (const Vec3& sp : screenPoints) {
        Ray r = cam.screenPointToRay(sp);
        EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
        for (float distance : {0.0f, 2.0f, 75.0f}) {
            Vec3 back = cam.worldToScreenPoint(r.point(distance));
            SCOPED_TRACE("screen (" + std::to_string(sp.x) + ", " + std::to_string(sp.y) + ") at " +
                         std::to_string(distance));
            EXPECT_NEAR(back.x, sp.x, 1e-2f);
            EXPECT_NEAR(back.y, sp.y, 1e-2f);
            EXPECT_GT(back.z, 0);
        }
        // The third number of a screen point is depth along the camera's forward axis, not length
        // along the ray. The ray starts on the near plane, so a depth of 10 - nearClipPlane is
        // left, and dividing by the cosine between ray and forward turns it into ray length: at a
        // cosine of 0.8, a remaining depth of 8 is 10 along the ray.
        expectNear(
            cam.screenToWorldPoint({sp.x, sp.y, 10}),
            r.origin + r.direction * (10 - cam.nearClipPlane) / glm::dot(r.direction, camObj.transform().forward()),
            1e-2f);
    }
    Ray centre = cam.screenPointToRay({400, 240, 0});
    expectNear(centre.direction, camObj.transform().forward(), 1e-5f);
    expectNear(centre.origin, camObj.transform().position() + camObj.transform().forward() * cam.nearClipPlane);
}

TEST_F(CameraTest, ProjectionFollowsFieldOfViewAndScreenSize) {
    cam.fieldOfView = 90;  // tan(45°) = 1: one metre up at one metre out is the screen's top edge
    // The camera is unmoved at the origin and looks along +z. Half the screen height is 240
    // pixels, so the point lands at 240 + 240 * 1 = 480; screen y grows upwards.
    expectNear(cam.worldToScreenPoint({0, 1, 1}), {400, 480, 1});
    expectNear(cam.worldToScreenPoint({0, 0, 5}), {400, 240, 5});
    // The width spreads by the aspect 800 / 480.
    expectNear(cam.worldToScreenPoint({800.0f / 480.0f, 0, 1}), {800, 240, 1});
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
    // The camera follows the new size with none of its own fields changed. The aspect is now 1, so
    // x = 1 at depth 1 reaches the right edge: 200 + 200 * 1 = 400.
    Device::setScreenSize(400, 400);
    EXPECT_EQ(cam.pixelWidth(), 400);
    expectNear(cam.worldToScreenPoint({1, 0, 1}), {400, 200, 1});
}

TEST_F(CameraTest, MainCameraIsTaggedOrFlaggedAndEnabled) {
    // A camera exists and is enabled, but with neither the tag nor the flag it does not count as
    // the main one.
    EXPECT_EQ(Camera::mainCamera(), nullptr);
    Object& weaponCam = world.createObject("WeaponCamera");
    auto& w = weaponCam.addComponent<Camera>();
    camObj.setTag("MainCamera");
    EXPECT_EQ(Camera::mainCamera(), &cam);
    cam.setEnabled(false);
    EXPECT_EQ(Camera::mainCamera(), nullptr);
    w.main = true;
    EXPECT_EQ(Camera::mainCamera(), &w);
    // The lookup by name and the list both pass over a disabled camera, so only the weapon camera
    // is left.
    EXPECT_EQ(Camera::byName("WeaponCamera"), &w);
    EXPECT_EQ(Camera::byName("Main Camera"), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

// ---- Materials and renderers ------------------------------------------------------

TEST(MaterialTest, SharedUntilARendererAsksForItsOwn) {
    World world;
    auto flash = std::make_shared<Material>();
    flash->name = "muzzle";
    flash->setColor("_TintColor", {1, 0.5f, 0, 0.5f});
    auto& a = world.createObject("gun1").addComponent<Renderer>();
    auto& b = world.createObject("gun2").addComponent<Renderer>();
    a.setSharedMaterial(flash);
    b.setSharedMaterial(flash);

    // Asking through material() gives this renderer its own copy before the write, and
    // sharedMaterial() returns that copy from then on.
    a.material()->setColor("_TintColor", {1, 0.5f, 0, 0.1f});
    EXPECT_FLOAT_EQ(flash->getColor("_TintColor").a, 0.5f) << "the shared asset is untouched";
    EXPECT_FLOAT_EQ(a.sharedMaterial()->getColor("_TintColor").a, 0.1f);
    EXPECT_EQ(a.material()->name, "muzzle (Instance)");
    EXPECT_EQ(a.material(), a.material()) << "one copy per renderer";

    // The second renderer never asked for a copy, so a write through sharedMaterial() lands in the
    // asset itself and reaches whoever else still shares it.
    b.sharedMaterial()->setFloat("_WaveScale", 0.07f);
    EXPECT_FLOAT_EQ(flash->getFloat("_WaveScale"), 0.07f);

    // With nothing assigned sharedMaterial() is null, while material() makes a material, so its
    // caller gets one to write to.
    auto& bare = world.createObject("bare").addComponent<Renderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_EQ(bare.material()->name, "Default");
    bare.setEnabled(false);
    EXPECT_FALSE(bare.enabled());
}

TEST(MaterialTest, PropertiesByNameAndMissingOnesReadZeroWithOneWarning) {
    Material m;
    m.name = "water";
    m.setVector("WaveSpeed", {19, 9, -16, -7});
    glm::mat4 wave = glm::translate(glm::mat4(1.0f), Vec3(0.5f, 0.25f, 0));
    m.setMatrix("_WaveMatrix", wave);
    auto tex = Texture::fromColor(Color::black());
    m.setMainTexture(tex);
    m.setColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(m.getVector("WaveSpeed"), Vec4(19, 9, -16, -7));
    EXPECT_EQ(m.getMatrix("_WaveMatrix"), wave);
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.color(), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_TRUE(m.hasProperty("WaveSpeed"));
    // Three reads fail but two lines are logged: the second read of the same missing name stays
    // silent, and the colour read of a vector property adds its own warning.
    LogCapture log;
    EXPECT_FLOAT_EQ(m.getFloat("_Missing"), 0);
    EXPECT_FLOAT_EQ(m.getFloat("_Missing"), 0);
    EXPECT_EQ(m.getColor("WaveSpeed"), Color::clear()) << "a vector is not a colour";
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(MaterialTest, ReadsMaterialFiles) {
    std::string error;
    auto m = Material::fromJson("Materials/Water", R"({"shader": "FX/Water", "color": [1, 1, 1, 0.5],
        "floats": {"_WaveScale": 0.07}, "vectors": {"WaveSpeed": [19, 9, -16, -7]},
        "colors": {"_TintColor": [0.5, 0.5, 0.5, 0.5]}})",
                                error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name, "Water");
    EXPECT_EQ(m->shader, "FX/Water");
    EXPECT_FLOAT_EQ(m->color().a, 0.5f);
    EXPECT_FLOAT_EQ(m->getFloat("_WaveScale"), 0.07f);
    // In turn: a colour with too few numbers, a float given as text, a list where a map of vectors
    // belongs, and a root that is no object.
    for (const char* bad : {R"({"color": [1, 1]})", R"({"floats": {"_A": "x"}})", R"({"vectors": []})", "[]"}) {
        EXPECT_FALSE(Material::fromJson("x", bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// ---- Lights and render settings ------------------------------------------------------

TEST(RenderSettingsTest, EachWorldHasItsOwnFogAndAmbientLight) {
    {
        // The settings calls name no world and act on the one that is alive. The inner scope ends
        // this world before the next is made, so a value kept outside the world would show up in
        // the checks below.
        World level;
        RenderSettings::setFog(true);
        RenderSettings::setFogMode(FogMode::Linear);
        RenderSettings::setFogColor({0, 0.2f, 0.3f, 1});
        RenderSettings::setFogDensity(-1);
        RenderSettings::setFogStartDistance(2);
        RenderSettings::setFogEndDistance(40);
        RenderSettings::setAmbientLight({0.1f, 0.1f, 0.2f, 1});
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0) << "density is never negative";
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 40);
        EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.1f, 0.1f, 0.2f, 1}));

        auto& sun = level.createObject("Sun").addComponent<Light>();
        sun.color = {1, 0.9f, 0.8f, 1};
        sun.intensity = 0.5f;
        sun.setEnabled(false);
        EXPECT_FALSE(sun.enabled());
    }
    World next;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
}

// ---- Particles ------------------------------------------------------------------------

class ParticleTest : public ::testing::Test {
protected:
    World world;
    // Left asleep so that SetUp can fill in the fields first; waking the object starts the system
    // playing.
    Object& obj = world.createObjectUnawake("muzzle");
    ParticleSystem& ps = obj.addComponent<ParticleSystem>();
    // Four particles a second with steps of 0.25 s make one particle a step, which lets the tests
    // below count in whole steps.
    void SetUp() override {
        ps.emissionRate = 4;
        ps.startLifetime = 1;
        ps.startSpeed = 2;
        ps.startSize = 0.5f;
        ps.duration = 1;
        ps.loop = false;
        ps.maxParticles = 3;
        obj.transform().setPosition({1, 0, 0});
        world.wake(obj);
    }
    void steps(int n) {
        // 0.25 is exact in binary, so four steps add up to exactly 1 s and no particle dies a step
        // early or late through rounding.
        for (int i = 0; i < n; ++i) world.step(0.25f);
    }
};

TEST_F(ParticleTest, PlaysEmitsAgesAndDiesOut) {
    struct Row {
        int count;
        bool playing, alive;
    };
    // 4 a second, at most 3 alive, each living 1 s, one 1 s cycle.
    std::vector<Row> expected = {{1, true, true},  {2, true, true},  {3, true, true},  {3, false, true},
                                 {2, false, true}, {1, false, true}, {0, false, false}};
    // Steps 1 to 3 add one particle each. At step 4 the limit holds the count at 3 and the 1 s
    // cycle ends. The first particle, born at step 1, reaches 1 s at step 5, and one more goes at
    // each of steps 6 and 7. The system counts as alive until the last is gone, though it stopped
    // playing earlier.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.step(0.25f);
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(ps.particleCount(), expected[i].count);
        EXPECT_EQ(ps.isPlaying(), expected[i].playing);
        EXPECT_EQ(ps.isAlive(), expected[i].alive);
    }
}

TEST_F(ParticleTest, ParticlesMoveAndCanBeReadAndWritten) {
    steps(2);
    // Larger than needed on purpose: getParticles returns how many entries it filled, and those
    // past that count hold no live particle.
    std::vector<Particle> buf(8);
    int n = ps.getParticles(buf);
    ASSERT_EQ(n, 2);
    expectNear(buf[0].position, {1, 0, 0.5f});  // 0.25 s at 2 m/s along forward
    EXPECT_FLOAT_EQ(buf[0].size, 0.5f);
    for (int i = 0; i < n; ++i) buf[static_cast<std::size_t>(i)].position -= Vec3(100, 0, 0);  // a world recentre
    // Hands back just the n filled entries, not the whole buffer. The x of 1 set by the fixture
    // becomes 1 - 100 = -99.
    ps.setParticles(std::span<const Particle>(buf.data(), static_cast<std::size_t>(n)));
    EXPECT_EQ(ps.particles()[0].position.x, -99);
    // A particle with no lifetime left counts as dead, so of the two handed in one is kept.
    buf[0].lifetime = 0;
    ps.setParticles(std::span<const Particle>(buf.data(), 2));
    EXPECT_EQ(ps.particleCount(), 1) << "dead particles are dropped";
}

TEST_F(ParticleTest, AConeSpreadsTheDirectionsWithinItsAngle) {
    ps.coneAngle = 30;
    // Raised first, since emit() is held to this limit and the fixture sets it to 3.
    ps.maxParticles = 200;
    ps.emit(200);
    const float cosCone = std::cos(glm::radians(30.0f));
    float lowest = 1;
    Vec3 mean{0, 0, 0};
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
        // The cosine falls as the angle grows, so staying within 30 degrees means a cosine of at
        // least about 0.866. One below about 0.906 must also turn up, which is a direction more
        // than 25 degrees off the axis.
        const float c = glm::dot(glm::normalize(p.velocity), Vec3(0, 0, 1));
        EXPECT_GE(c, cosCone - 1e-5f);
        lowest = std::min(lowest, c);
        mean += p.velocity / 200.0f;
    }
    EXPECT_LT(lowest, std::cos(glm::radians(25.0f))) << "the particles fill the cone, not a line";
    EXPECT_LT(std::abs(mean.x) + std::abs(mean.y), 0.15f) << "centred on the forward axis";
}

TEST_F(ParticleTest, StopEmissionSwitchAndClear) {
    ps.stop();
    steps(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    // Looping keeps the system playing past its 1 s cycle, so it stays alive with no particles
    // while the emission switch is off.
    ps.loop = true;
    ps.emissionEnabled = false;
    ps.play();
    steps(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isAlive());
    EXPECT_FALSE(ps.isEmitting());
    // A direct emit() works in spite of the switch, but the limit still applies: 5 asked for, 3
    // made.
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 3) << "held to maxParticles";
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, AStopBeforeItsCreationKeepsItStopped) {
    Object& o = world.createObjectUnawake("break");
    auto& p = o.addComponent<ParticleSystem>();
    // Waking normally starts play, as the fixture relies on; a stop given before that must win.
    p.stop();
    world.wake(o);
    EXPECT_FALSE(p.isPlaying());
}

// ---- Textures ------------------------------------------------------------------------

std::string png(int w, int h, const std::vector<std::uint8_t>& rgba) {
    // Takes rows top first, 4 bytes a pixel, so rgba must hold w * h * 4 bytes. The writer passes
    // its output to the callback, which appends to out; a captureless lambda is needed for a C
    // function pointer, so out travels through ctx.
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

TEST(TextureTest, DecodesPngWithRowZeroAtTheBottom) {
    // Written top row first: red, green over blue, white.
    std::string bytes = png(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    std::string error;
    auto t = Texture::decode(bytes, error, "Textures/JuJi_BangFei");
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->name, "JuJi_BangFei");
    // Red comes first in the file, so it is the top left pixel and is found at y = 1; blue, from
    // the second file row, is at y = 0. The half-transparent white pixel beside it shows that
    // alpha is kept.
    EXPECT_EQ(t->pixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->pixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(t->pixel(1, 0).a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(ResourceKinds::forType(typeid(Texture)));
}

TEST(TextureTest, BadBytesLeaveTheImageAsItWas) {
    auto t = Texture::fromColor({0, 1, 0, 1}, 10, 10);
    std::string error;
    EXPECT_FALSE(t->loadImage("not an image", error));
    EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos);
    EXPECT_FALSE(t->loadImage("", error));
    // 4 x 4 pixels of 4 bytes are the 64 values. The first half of the file must fail after a
    // valid PNG start, and the same bytes uncut must load, so the cut alone is what gets it
    // refused.
    std::string cut = png(4, 4, std::vector<std::uint8_t>(64, 200));
    EXPECT_FALSE(t->loadImage(cut.substr(0, cut.size() / 2), error));
    EXPECT_EQ(t->width(), 10);
    EXPECT_EQ(t->pixel(3, 3), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(t->loadImage(cut, error)) << error;
    EXPECT_EQ(t->width(), 4) << "a good image replaces the size";
}

std::string jpeg(int w, int h, std::uint8_t grey) {
    std::string out;
    // The cast comes first so that the product is worked out in size_t and not in int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3, grey);
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
        },
        &out, w, h, 3, rgb.data(), 90);
    return out;
}

// A JPEG whose Huffman table counts add up to more than 256 codes would make
// the decoder write past its tables: refused before it gets there.
TEST(TextureTest, JpegsDecodeAndOnesWithOversizedHuffmanTablesAreRefused) {
    std::string error;
    auto good = Texture::decode(jpeg(16, 8, 200), error, "Textures/Grey");
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->width(), 16);
    // JPEG is lossy, so the grey is compared within 0.02, about 5 steps of 255.
    EXPECT_NEAR(good->pixel(3, 3).r, 200.0f / 255, 0.02f);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Start of image, then a table definition whose 16 counts are 0x28 and 0xFF... (over 256 codes).
    std::string oversized("\xFF\xD8\xFF\xC4\x28\x00\x00\x28\xFF\xD8\xFF\xC4\x28\x00\x00\x28", 16);
    std::string manyMarkers = jpeg(16, 8, 200);
    std::string comment = "\xFF\xFE";
    std::string markers;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    for (int i = 0; i < 300; ++i) markers += std::string("\xFF\xC4\x00\x02", 4);
    // A JPEG segment's length is two bytes, high byte first, and counts itself: 300 markers of 4
    // bytes give 1200 + 2 = 1202, stored as 04 B2.
    comment += static_cast<char>((markers.size() + 2) >> 8);
    comment += static_cast<char>((markers.size() + 2) & 0xFF);
    manyMarkers.insert(2, comment + markers);  // a comment right after the start of image
    // The second case leaves out the first two bytes of the bad table data, because the good image
    // already has its start marker there and the tables go in right behind it.
    const Case cases[] = {
        {"counts over 256", oversized},
        {"the same table inside a good image", jpeg(16, 8, 200).insert(2, oversized.substr(2))},
        {"more table markers than any image has", manyMarkers},
        // The decoder skips FF fill bytes before the start of image, so this is a JPEG to it too.
        {"a start of image after fill bytes", "\xFF" + oversized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Texture::decode(c.bytes, error));
        EXPECT_EQ(error, "not a PNG or JPEG image: its Huffman tables do not fit");
    }
}

// The table check is the JPEG decoder's: a PNG whose bytes happen to hold the
// table marker with big numbers after it (compressed pixels often do) decodes.
TEST(TextureTest, PngsHoldingTheJpegTableMarkerDecode) {
    std::string bytes = png(2, 1, {10, 20, 30, 255, 40, 50, 60, 255});
    bytes += std::string("\xFF\xC4\x00\x40", 4) + std::string(32, '\xFF');  // after the image's end
    std::string error;
    auto t = Texture::decode(bytes, error);
    ASSERT_TRUE(t) << error;
    // Bytes are read as fractions of 255, and what follows the image's end changes nothing.
    EXPECT_EQ(t->pixel(1, 0), (Color{40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1}));
}

TEST(TextureTest, FromColorAndBilinearScaling) {
    auto t = Texture::fromColor(Color::black(), 2, 1);
    t->setPixel(1, 0, Color::white());
    t->setPixel(5, 5, Color::white());  // outside: ignored
    // Pixel centres are matched: target x samples the source at (x + 0.5) * 2 / 4 - 0.5, which
    // gives -0.25, 0.25, 0.75 and 1.25. The outer two are held to the edge pixels; the inner two
    // give 63.75 and 191.25, rounded to 64 and 191.
    t->resizeBilinear(4, 1);
    std::vector<float> reds;
    for (int x = 0; x < 4; ++x) reds.push_back(std::round(t->pixel(x, 0).r * 255));
    EXPECT_EQ(reds, (std::vector<float>{0, 64, 191, 255}));
    // A width or height below 1 is raised to 1, so no empty image is made.
    EXPECT_EQ(Texture::fromColor(Color::white(), 0, -3)->width(), 1);
}

// ---- Terrain -------------------------------------------------------------------------

TEST(TerrainTest, HeightsReadWriteAndSample) {
    World world;
    Object& o = world.createObjectUnawake("Terrain");
    auto& t = o.addComponent<Terrain>();
    // Three samples a side over 20 m stand 10 m apart, at 0, 10 and 20. Heights are stored as
    // fractions of the 10 m in size.y.
    t.resolution = 3;
    t.size = {20, 10, 20};
    world.wake(o);
    EXPECT_EQ(Terrain::activeTerrain(), &t);
    // Row by row with x running fastest: samples (1,1) and (2,1), then (1,2) and (2,2). The 1.5 is
    // there to be cut to 1.
    std::vector<float> block = {0.5f, 1.5f, 0, 1};
    ASSERT_TRUE(t.setHeights(1, 1, 2, 2, block));
    EXPECT_EQ(t.getHeights(1, 1, 2, 2), (std::vector<float>{0.5f, 1, 0, 1})) << "values are held to 0..1";
    EXPECT_EQ(t.revision(), 1);
    // The point is on sample (1,1), so 0.5 * 10 = 5. The next lies halfway to (2,1): 0.75 * 10 =
    // 7.5, whatever its y. The last is off the terrain and still gets an answer.
    EXPECT_FLOAT_EQ(t.sampleHeight({10, 0, 10}), 5);
    EXPECT_FLOAT_EQ(t.sampleHeight({15, 99, 10}), 7.5f);
    EXPECT_FLOAT_EQ(t.sampleHeight({-50, 0, -50}), 0);

    LogCapture log;
    // Two samples from index 2 would reach index 3, past the last one, 2. The next call brings one
    // value for a block of four. Neither refused write may raise the revision.
    EXPECT_FALSE(t.setHeights(2, 2, 2, 2, block));
    EXPECT_FALSE(t.setHeights(0, 0, 2, 2, std::vector<float>{1}));
    EXPECT_TRUE(t.getHeights(2, 0, 2, 1).empty());
    EXPECT_EQ(t.revision(), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
