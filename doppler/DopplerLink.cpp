/*
 * Converts between the Doppler screen's view (wavelength, speed, angle and whether the wave
 * picture runs) and the parameters of a link, in both directions. Reading starts from the opening
 * view and overwrites only the parameters the link carries, each read against its slider's scale.
 * Writing sends every parameter through the same scales, so a link that is written and then read
 * gives back the same view.
 */
#include "doppler/DopplerLink.h"

namespace doppler
{

LinkView StartView()
{
    // The opening values are copied from a default DopplerState, so the link's defaults follow
    // whatever the model starts with; playing keeps LinkView's own default.
    const DopplerState start;
    LinkView view;
    view.wavelength = start.wavelength;
    view.beta = start.beta;
    view.angle = start.angle;
    return view;
}

LinkView ViewOf(const DopplerState& state, bool playing)
{
    return {state.wavelength, state.beta, state.angle, playing};
}

LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters)
{
    viewlink::RefuseUnknownNames(parameters, "the Doppler screen",
                                 {"lambda", "v", "theta", "play"});
    // Starting from the opening view makes each parameter optional: "?v=0.2" gives 550 nm, 0.2 c,
    // 0° and a running picture.
    LinkView view = StartView();
    if (const viewlink::Parameter* lambda = viewlink::Find(parameters, "lambda"))
        view.wavelength =
            viewlink::ReadNumber(*lambda, kWavelengthScale, "the wavelength of the source", " nm");
    if (const viewlink::Parameter* v = viewlink::Find(parameters, "v"))
        view.beta = viewlink::ReadNumber(*v, kSpeedScale,
                                         "the speed of the source, as a fraction of c,", "");
    if (const viewlink::Parameter* theta = viewlink::Find(parameters, "theta"))
        view.angle = viewlink::ReadNumber(*theta, kAngleScale, "the angle θ", "°");
    if (const viewlink::Parameter* play = viewlink::Find(parameters, "play"))
        view.playing = viewlink::ReadSwitch(*play, "1 runs the wave picture, 0 stops it");
    return view;
}

std::string WriteLink(const LinkView& view)
{
    // All four parameters are written, even at their opening values, in the order lambda, v,
    // theta, play, each through the scale ReadLinkView reads it with.
    return viewlink::LinkWriter(viewlink::Screen::Doppler)
        .add("lambda", viewlink::NumberText(view.wavelength, kWavelengthScale))
        .add("v", viewlink::NumberText(view.beta, kSpeedScale))
        .add("theta", viewlink::NumberText(view.angle, kAngleScale))
        .add("play", viewlink::SwitchText(view.playing))
        .text();
}

} // namespace doppler
