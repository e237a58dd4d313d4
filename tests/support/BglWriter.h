#pragma once
// The program's BGL writer under the names the fixtures have always used.

#include "scenery/BglWriter.h"

namespace kiv::test {

using bgl::AfdAirport;
using bgl::AfdBlock;
using bgl::AfdEntry;
using bgl::AfdFrequency;
using bgl::AfdNavaid;
using bgl::AfdOtherEntry;
using bgl::AfdRunway;
using bgl::AfdSubRecord;
using bgl::BglImage;
using bgl::BglLayout;
using bgl::BglWriter;
using bgl::ClassicAtis;
using bgl::ClassicMarker;
using bgl::ClassicNdb;
using bgl::ClassicVorIls;
using bgl::NamedAirport;
using bgl::NavAirway;
using bgl::NavSection;
using bgl::NavWaypoint;
using bgl::NdbObject;
using bgl::ObjectItem;
using bgl::ObjectRunway;
using bgl::Poke16;
using bgl::Poke32;
using bgl::Poke8;
using bgl::VorIlsFrequency;

} // namespace kiv::test
