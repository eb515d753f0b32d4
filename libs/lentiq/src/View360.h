#pragma once
// One 360-degree view (pan, tilt, roll, field of view) and the rules that keep it in range,
// shared by the model and its handlers; the two differ in a few shapes.
namespace lentiq {

struct View360 {
    double pan;
    double roll;
    double reserved;
    double tilt;
    double mountTilt; // an extra tilt of the whole picture for mounts 1 and 2
    double fov;
};

enum class RangeRules { Model, Handler };

void view360Range(View360 &view, int mount, int shape, RangeRules rules);
// The view a mount and shape start from, then the range rules.
void view360Default(View360 &view, int mount, int shape, RangeRules rules);

} // namespace lentiq
