#pragma once
// What the arm-model rig's buttons did in a played level, for `zkgame play
// --log`: one line a use, with its effect as the level shows it (camera
// height above the feet while crouched or jumping, the field of view through
// the scope, the gun that fires after a switch and its rounds, the grenades
// left beside the number the display shows, health after a kit, the rounds
// a completed reload put in). It reads
// the level once per frame and never acts on it.
//
// Heights in metres, angles in degrees, times in game seconds.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/PlayerRManager.h"
#include "screens/PlayUI.h"

class ArmUseLog {
public:
    void look(double now) {
        const PlayerRManager* pm = PlayerRManager::InLevel();
        const engine::Camera* cam = engine::Camera::mainCamera();
        WeaponManagerR* wm = GameR::weaponManager.get();
        const PropManagerR* props = GameR::propManager.get();
        if (!pm || !cam || !wm || !props || !PlayerRManager::player) return;
        // Above the feet (the rig's root), which a jump lifts with the camera.
        const float height = cam->transform().position().y - pm->transform().position().y;
        const float eyeY = cam->transform().position().y;
        const float fov = cam->fieldOfView;
        const float health = PlayerRManager::player->blood;
        const int gun = wm->getCurSelectedGun();
        const int grenades = props->getCurSelectedGrenadesCount();
        const int kits = props->getMedical()->count;
        if (seen_) {
            crouching(now, pm->bSquat, height);
            jumping(now, pm->bJump, eyeY);
            scoping(now, pm->bSight && !tmpSight_, fov);
            switching(now, *wm, *pm, gun);
            reloading(now, wm->GetWeapon(gun), gun);
            if (grenades < grenades_)
                add(now, "grenade",
                    "thrown, " + std::to_string(grenades) + " left, the display shows " + grenadeLabel());
            if (kits < kits_)
                add(now, "kit",
                    "health " + number(health_, 0) + " -> " + number(health, 0) + ", " + std::to_string(kits) +
                        " kits left");
        }
        seen_ = true;
        if (!pm->bSquat && !pm->bJump) standing_ = height;
        squat_ = pm->bSquat;
        sight_ = pm->bSight;
        tmpSight_ = pm->bTmpSight;
        fov_ = fov;
        grenades_ = grenades;
        kits_ = kits;
        health_ = health;
    }

    void print() const {
        std::printf("arm uses: %zu\n", lines_.size() + (switch_.empty() ? 0 : 1));
        for (const std::string& l : lines_) std::printf("  %s\n", l.c_str());
        if (!switch_.empty()) std::printf("  %s, not fired\n", switch_.c_str());
    }

private:
    static std::string number(float v, int decimals) {
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", decimals, static_cast<double>(v));
        return b;
    }
    static std::string grenadeLabel() {
        const PlayUI* ui = PlayUI::playUIScript.get();
        const engine::UiLabel* label = ui ? ui->gCount.get() : nullptr;
        return label ? label->text : "nothing";
    }
    void add(double now, const char* use, const std::string& effect) {
        lines_.push_back(std::string(use) + " t=" + number(static_cast<float>(now), 1) + ": " + effect);
    }

    void crouching(double now, bool squat, float height) {
        if (squat && !squat_)
            add(now, "crouch", "camera at " + number(height, 2) + " m, " + number(standing_ - height, 2) + " m lower");
        if (!squat && squat_) add(now, "stand", "camera at " + number(height, 2) + " m");
    }

    void jumping(double now, bool jump, float eyeY) {
        if (jump && !jumping_) jumpFrom_ = jumpTop_ = eyeY_;
        if (jump) jumpTop_ = std::max(jumpTop_, eyeY);
        // The jump's rise is over once it may start again; the fall goes on.
        if (!jump && jumping_) add(now, "jump", "camera rose " + number(jumpTop_ - jumpFrom_, 2) + " m");
        jumping_ = jump;
        eyeY_ = eyeY;
    }

    // A reload that completed: the magazine filled from a spare clip.
    void reloading(double now, const WeaponR* w, int gun) {
        if (!w) return;
        if (gun == reloadGun_ && w->clips < clips_ && w->bullets > bullets_)
            add(now, "reload",
                w->name + " " + std::to_string(bullets_) + " -> " + std::to_string(w->bullets) + " rounds, " +
                    std::to_string(w->clips) + " clips left");
        reloadGun_ = gun;
        bullets_ = w->bullets;
        clips_ = w->clips;
    }

    // A scope put up by the zoom button; not its return after each shot.
    void scoping(double now, bool sight, float fov) {
        if (sight && !sight_ && !tmpSight_)
            add(now, "scope", "field of view " + number(fov_, 1) + " -> " + number(fov, 1) + " degrees");
    }

    // A switch is told once the new gun has fired (its rounds drop), or at
    // once for the grenade, which is counted when thrown.
    void switching(double now, const WeaponManagerR& wm, const PlayerRManager& pm, int gun) {
        const WeaponR* w = wm.GetWeapon(gun);
        if (gun != gun_ && gun_ != -1 && w) {
            const engine::Object* model = pm.gunObject.get();
            const std::string held = model ? model->name() : "none";
            if (!switch_.empty()) lines_.push_back(switch_ + ", not fired");
            switch_.clear();
            if (gun == PlayerRManager::kGrenadeGun) {
                add(now, "switch", "grenade in hand, model " + held + ", the display shows " + grenadeLabel());
            } else {
                switch_ = "switch t=" + number(static_cast<float>(now), 1) + ": " + w->name + " in hand, model " + held;
                rounds_ = w->bullets;
            }
        } else if (w && !switch_.empty() && w->bullets < rounds_) {
            lines_.push_back(switch_ + ", now firing: " + std::to_string(rounds_) + " -> " +
                             std::to_string(w->bullets) + " rounds at t=" + number(static_cast<float>(now), 1));
            switch_.clear();
        } else if (w && !switch_.empty()) {
            rounds_ = w->bullets;  // a reload before the first shot
        }
        gun_ = gun;
    }

    std::vector<std::string> lines_;
    std::string switch_;  // a switch whose gun has not fired yet
    bool seen_ = false, squat_ = false, sight_ = false, tmpSight_ = false, jumping_ = false;
    float standing_ = 0, jumpFrom_ = 0, jumpTop_ = 0, eyeY_ = 0, fov_ = 0, health_ = 0;
    int gun_ = -1, rounds_ = 0, grenades_ = 0, kits_ = 0;
    int reloadGun_ = -1, bullets_ = 0, clips_ = 0;
};
