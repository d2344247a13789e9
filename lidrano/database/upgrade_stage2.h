#pragma once
// The second stage of the company database upgrade: the steps guarded below 78 to below 194,
// with the work that runs at every opening in its place among them, and the tax constants of
// 2005 to 2019 that its steps write.
#include "lidrano/database/upgrade_runner.h"
#include <vector>

namespace lidrano {

const std::vector<upgrade::Step> &UpgradeStage2Steps();

// The set of tax constants written by the step guarded below `guard`: 82 (2005), 87 (2006),
// 89 (2007), 90 (2008), 92 (2009), 93 (2010), 106 (2011), 112 (2012), 122 (2013), 125 (2014),
// 133 (2015), 156 (2016), 165 (2017), 179 and 192 (2018), 193 (2019).
const upgrade::ConstantSet &TaxConstants2005to2019(int guard);

} // namespace lidrano
