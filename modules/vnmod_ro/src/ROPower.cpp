/*
 * Works out the pump and energy recovery figures of each pass and adds them up to the plant's
 * power and specific energy. UpdatePowerParameters turns design results into pump flows and
 * pressures, CalculatePowerPass turns those into motor loads and drawn power, and CalculatePower
 * sums the passes. The steps hand values on through the project's details, not through arguments.
 * CalculatePower does not refresh the flows and pressures itself, so UpdatePowerParameters has to
 * run for each pass after a design change.
 */
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

#include <algorithm>
#include <cmath>

// Overwrites the pass's pump inputs, including any the user entered, with the settings. Both
// boosters start with the main pump's efficiencies, and every frequency converter starts switched
// off.
void ROProject::SetPowerDefaults(long passId)
{
    const int p = static_cast<int>(passId);
    const double suction = SettingDouble("pump.pressure.suction.init");
    const double additional = SettingDouble("pump.pressure.additional.init");
    const double pump = SettingDouble("efficiency.pump.init");
    const double motor = SettingDouble("efficiency.motor.init");
    const double vfd = SettingDouble("efficiency.vfd.init");
    Detail("pass/hpp.pressure.suction", p).SetValue(suction);
    Detail("pass/hpp.pressure.additional", p).SetValue(additional);
    Detail("pass/hpp.efficiency.pump", p).SetValue(pump);
    Detail("pass/hpp.efficiency.motor", p).SetValue(motor);
    Detail("pass/hpp.efficiency.vfd", p).SetValue(vfd);
    Detail("pass/hpp.vfd.use", p).SetValue(false);
    for (const char* prefix : {"pass/erd.bp.", "pass/erd.bp2."}) {
        const wxString base(prefix);
        Detail(base + "efficiency.boost", p).SetValue(pump);
        Detail(base + "efficiency.motor", p).SetValue(motor);
        Detail(base + "efficiency.vfd", p).SetValue(vfd);
        Detail(base + "vfd.use", p).SetValue(false);
    }
    Detail("pass/erd.ib.pressure.feed", p).SetValue(suction);
}

void ROProject::UpdatePowerParameters(long passId)
{
    const int p = static_cast<int>(passId);
    // A positive pump efficiency is the sign that the defaults were set; at 0 all power inputs of
    // the pass are reset, not just this one.
    if (!(GetDouble("pass/hpp.efficiency.pump", p) > 0.0))
        SetPowerDefaults(passId);
    double hppFlow = GetDouble("pass/flow.feed.stage1", p);
    const double firstStagePressure = GetDouble("stage/pressure.feed", p, 1);
    const std::string erd = GetText("pass/erd.type", p);
    // Stage flows are stored per vessel, so 10 vessels with 4 m3/h of concentrate each give 40. A
    // stage outside 1 to 4 gives 0.
    const auto stageConcentrate = [&](long stage) {
        if (stage < 1 || stage > 4)
            return 0.0;
        return static_cast<double>(GetLong("stage/vessel.count", p, static_cast<int>(stage))) *
               GetDouble("stage/flow.conc", p, static_cast<int>(stage));
    };

    if (erd == "BP") {
        // A booster set at stage k pumps the concentrate of stage k - 1, so one at stage 2 takes
        // that of stage 1. Without a stage before it the flow is 0.
        const long k = GetLong("pass/erd.bp.stage", p);
        Detail("pass/erd.bp.flow.pump", p).SetValue(k > 1 ? stageConcentrate(k - 1) : 0.0);
        const long k2 = GetLong("pass/erd.bp2.stage", p);
        const bool second = GetBool("pass/erd.bp2.use", p) && k2 > 1;
        Detail("pass/erd.bp2.flow.pump", p).SetValue(second ? stageConcentrate(k2 - 1) : 0.0);
    } else if (erd == "HT") {
        const long k = GetLong("pass/erd.ht.stage", p);
        Detail("pass/erd.ht.flow.pump", p).SetValue(k <= 1 ? DesignInput("pass/flow.feed", p) : stageConcentrate(k - 1));
        Detail("pass/erd.ht.flow.turbine", p).SetValue(GetDouble("stream/flow", p, -1, -1, 3));
    } else if (erd == "IB") {
        const double qf = DesignInput("pass/flow.feed", p);
        const double r = DesignInput("pass/recovery.rate", p) / 100.0;
        const double qc = (1.0 - r) * qf;
        const double n = static_cast<double>(GetLong("pass/erd.ib.count", p));
        const double size = GetDouble("pass/erd.ib.size", p);
        const double overflow = GetDouble("pass/erd.ib.overflow", p) / 100.0;
        const double t = GetDouble("pass/temperature", p);
        const double pin = GetDouble("pass/erd.ib.pressure.inlet", p);
        double plp = GetDouble("pass/erd.ib.pressure.feed", p);
        // The lubrication correlation turns negative for small, low-pressure devices; a device
        // never returns lubrication flow (that gave more flow than concentrate and an efficiency
        // above 100 %).
        const double lubrication = std::max(0.0, 1.2 * (6.58e-5 * pin + 0.0099 * size + 0.00245 * t - 0.4188));
        Detail("pass/erd.ib.lubrication", p).SetValue(lubrication);
        // The lubrication flow is lost from the high-pressure side, so the main pump has to make
        // it up. With a feed of 100, 40 % recovery and 3 of total lubrication, qc is 60, qhp is 57
        // and the main pump delivers 43: the permeate of 40 plus the 3.
        const double qhp = std::max(0.0, qc - n * lubrication);
        hppFlow = qf - qhp;
        // With 5 % overflow and qhp 57, qin is 59.85 and qout 62.85. The device balances: qin + qc
        // and qhp + qout are both 119.85.
        const double qin = (1.0 + overflow) * qhp;
        const double qout = qin + n * lubrication;
        const double dph = 120.0 * (2.93e-4 * size * size + 0.00209 * size);
        const double dpl = 120.0 * (2.08e-4 * size * size + 5e-4 * size);
        const double ph = pin - dph;
        double pl = plp - dpl;
        const double lowMin = SettingDouble("erd.ib.discharge.low.min");
        // The low-pressure discharge may not fall below the configured minimum, so the stored feed
        // pressure is raised to a whole number that meets it. With a minimum of 100, a loss of
        // 60.5 and a feed of 120, the feed becomes 161 and the discharge 100.5.
        if (lowMin > pl) {
            plp = std::ceil(lowMin + dpl);
            Detail("pass/erd.ib.pressure.feed", p).SetValue(plp);
            pl = plp - dpl;
        }
        // The isobaric device's booster uses the fields of the first BP booster, which
        // CalculatePowerPass reads for both types. It lifts the flow from the device's
        // high-pressure outlet to the first stage's feed pressure.
        Detail("pass/erd.bp.flow.pump", p).SetValue(qhp);
        Detail("pass/erd.bp.pressure", p).SetValue(firstStagePressure - ph);
        Detail("pass/erd.ib.flow.conc", p).SetValue(qc);
        Detail("pass/erd.ib.discharge.low", p).SetValue(pl);
        Detail("pass/erd.ib.discharge.high", p).SetValue(ph);
        Detail("pass/erd.ib.efficiency", p)
            .SetValue(GuardedDivide(100.0 * (ph * qhp + pl * qout), plp * qin + pin * qc,
                                    "Isobaric device: no flow through the device, its efficiency is shown as 0."));
    }
    Detail("pass/hpp.flow.pump", p).SetValue(hppFlow);
    double feedPressure = firstStagePressure;
    // The pressure held for an HT device at stage 1 is taken off what the main pump must deliver.
    if (erd == "HT" && GetLong("pass/erd.ht.stage", p) == 1)
        feedPressure -= GetDouble("pass/erd.ht.pressure", p);
    Detail("pass/hpp.pressure.feed", p).SetValue(feedPressure);
    Detail("pass/hpp.pressure.discharge", p).SetValue(feedPressure + GetDouble("pass/hpp.pressure.additional", p));
}

void ROProject::CalculatePowerPass(long passId, double& motorLoad, double& powerDrawn)
{
    const int p = static_cast<int>(passId);
    motorLoad = 0.0;
    powerDrawn = 0.0;
    const std::string pass = std::to_string(p);

    // One pump: its load from pressure rise and flow, the specific consumption per pumped m3.
    const auto pump = [&](const wxString& prefix, double pressure, double flow, double ep, double em, double ev,
                          bool vfd) {
        // The divisor 3600 gives kW for kPa and m3/h. A rise of 3600 at 72 m3/h with efficiencies
        // of 80 % and 90 % gives 259200 / 2592 = 100.
        const double load =
            GuardedDivide(pressure * flow, 3600.0 * (ep / 100.0) * (em / 100.0),
                          "Pass " + pass + ": a pump efficiency is 0, the pump's motor load is shown as 0.");
        Detail(prefix + "motor.load", p).SetValue(load);
        Detail(prefix + "power.consumpt", p)
            .SetValue(GuardedDivide(load, flow,
                                    "Pass " + pass + ": a pump has no flow, its specific consumption is shown as 0."));
        // The motor load leaves out the converter's loss, while the drawn power includes it: a
        // load of 100 through a 95 % converter draws about 105.3.
        motorLoad += load;
        const double fv = vfd ? ev / 100.0 : 1.0;
        powerDrawn += GuardedDivide(
            load, fv, "Pass " + pass + ": a frequency converter efficiency is 0, its power is shown as the motor load.");
        // Counts the bare motor load when the converter efficiency is 0, as the note above
        // promises, so the pump does not vanish from the total.
        if (fv == 0.0)
            powerDrawn += load;
    };

    pump("pass/hpp.",
         GetDouble("pass/hpp.pressure.discharge", p) - GetDouble("pass/hpp.pressure.suction", p),
         GetDouble("pass/hpp.flow.pump", p), GetDouble("pass/hpp.efficiency.pump", p),
         GetDouble("pass/hpp.efficiency.motor", p), GetDouble("pass/hpp.efficiency.vfd", p),
         GetBool("pass/hpp.vfd.use", p));

    const std::string erd = GetText("pass/erd.type", p);
    if (erd == "BP" || erd == "IB") {
        pump("pass/erd.bp.", GetDouble("pass/erd.bp.pressure", p), GetDouble("pass/erd.bp.flow.pump", p),
             GetDouble("pass/erd.bp.efficiency.boost", p), GetDouble("pass/erd.bp.efficiency.motor", p),
             GetDouble("pass/erd.bp.efficiency.vfd", p), GetBool("pass/erd.bp.vfd.use", p));
    }
    if (erd == "BP" && GetBool("pass/erd.bp2.use", p)) {
        // SetPowerDefaults runs only when the main pump's efficiency is missing, so a second
        // booster can still lack its own. The setting is then used and also stored, so that the
        // project shows the value calculated with.
        const auto efficiency = [&](const char* name, const char* setting) {
            DetailData& d = Detail(name, p);
            double value = ro_detail::Number(d);
            if (!(value > 0.0)) {
                value = SettingDouble(setting);
                d.SetValue(value);
            }
            return value;
        };
        const double eb = efficiency("pass/erd.bp2.efficiency.boost", "efficiency.pump.init");
        const double em = efficiency("pass/erd.bp2.efficiency.motor", "efficiency.motor.init");
        const double ev = efficiency("pass/erd.bp2.efficiency.vfd", "efficiency.vfd.init");
        pump("pass/erd.bp2.", GetDouble("pass/erd.bp2.pressure", p), GetDouble("pass/erd.bp2.flow.pump", p),
             eb, em, ev, GetBool("pass/erd.bp2.vfd.use", p));
    }
}

void ROProject::CalculatePower()
{
    // Cleared here once and not per pass, so that starting pass 2 does not wipe what pass 1 left.
    m_calculationNotes.clear();
    const long passes = GetLong("arrangement/pass.count");
    double total = 0.0;
    for (long p = 1; p <= passes && p <= 2; ++p) {
        double motorLoad = 0.0;
        double powerDrawn = 0.0;
        CalculatePowerPass(p, motorLoad, powerDrawn);
        total += powerDrawn;
    }
    // Pass 1's total flow stands for the plant's product: 50 m3/h gives a capacity of 1200 m3 a
    // day, and 150 kW drawn gives 3 kWh per m3.
    const double product = GetDouble("pass/flow.total", 1);
    Detail("cost/system.capacity").SetValue(24.0 * product);
    Detail("cost/system.recovery").SetValue(GetDouble("arrangement/recovery.rate"));
    Detail("project/power.total").SetValue(total);
    Detail("project/power.consumpt")
        .SetValue(GuardedDivide(total, product,
                                "The plant produces no water, its specific energy is shown as 0."));
}
