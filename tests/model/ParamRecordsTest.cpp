// The record codec on a real window: records decoded into the fields and encoded back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "model/RecordLayouts.h"
#include "support/MemoryLine.h"
#include "support/TestFiles.h"

namespace {

const char* const kDefault1 = "0*00#7391#8000000000";

// Gives each test its own window, so no field or model state carries over from one test to the
// next.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    // Hidden at the start, so that a visible LoadError later in a test comes from a decode.
    form->LoadError->Hide();
  }

  // The codec works on the stored record, so the text has to be in the model before the call. A
  // decode may also replace it there, which the wrong-length tests read back.
  void Decode(int n, const AnsiString& record) {
    form->Model.ParamRecords[n] = record;
    form->DecodeParamRecord(n);
  }
  // Overwrites the stored record with the encoded one. A test that needs the original text must
  // keep its own copy.
  AnsiString Encode(int n) {
    form->EncodeParamRecord(n);
    return form->Model.ParamRecords[n];
  }

  std::unique_ptr<TForm1> form;
};

std::vector<AnsiString> ReadFixture(const std::string& name) {
  return FileLines(ReadFile(std::string(TORVIK_FIXTURES) + "/records/" + name + ".txt"));
}

// ---- The rows bind the controls they name

TControl* BoundControl(const TForm1& f, const ControlRef& c) {
  switch (c.kind) {
    case ControlRef::Kind::Check: return f.*c.check;
    case ControlRef::Kind::Radio: return f.*c.radio;
    case ControlRef::Kind::Combo: return f.*c.combo;
    case ControlRef::Kind::Edit: return f.*c.edit;
    case ControlRef::Kind::None: break;
  }
  return nullptr;
}

// A row's control is the component of its name, and a row that reads or writes through a
// control has one: encode and decode cannot go to different fields.
TEST_F(RecordsTest, EveryRowBindsTheControlItNames) {
  for (int n = 1; n <= 7; ++n) {
    for (const bool newLayout : {false, true}) {
      for (const RecordField& row : RecordLayoutOf(n, newLayout)) {
        const bool needsControl = row.bind != Bind::None && row.bind != Bind::Fixed &&
                                  row.bind != Bind::Carried && !row.encode;
        TControl* const bound = BoundControl(*form, row.control);
        EXPECT_EQ(bound != nullptr, needsControl) << "PARAM" << n << " " << row.field;
        if (bound) {
          EXPECT_EQ(bound, form->FindComponent(std::string(row.field)))
              << "PARAM" << n << " " << row.field;
        }
      }
    }
  }
}

// ---- The filler before any PARAM1

TEST_F(RecordsTest, FillerIsStarBeforeAnyParam1) {
  EXPECT_EQ(form->Model.FillerChar, '*');
  form->Smer1->SetText("12");
  const AnsiString encoded = Encode(3);
  // The two missing digits are filled with '*'. The other two prefixes show the "0000" that their
  // fields hold in a new window.
  EXPECT_EQ(encoded, "12**#0000#0000");
  // A filler left at zero would put NUL characters into the padding, which are easily overlooked
  // in printed output.
  EXPECT_EQ(encoded.find('\0'), AnsiString::npos);
}

TEST_F(RecordsTest, DefaultPrefixRecordBeforeAnyParam1HoldsStars) {
  // An empty text has the wrong length for this record, so the default takes its place.
  Decode(3, "");
  EXPECT_EQ(form->Model.ParamRecords[3], "****#****#****");
  EXPECT_EQ(form->Smer1->Text(), "****");
}

// ---- Round trips per family: decoded in device-load order, encoded back unchanged

class RoundTripTest : public RecordsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTripTest, EncodeGivesTheRecordsBack) {
  const std::vector<AnsiString> records = ReadFixture(GetParam());
  // Must stop the test on failure, since the loops below index all 13 records.
  ASSERT_EQ(records.size(), 13u);
  for (int n = 1; n <= 13; ++n) form->Model.ParamRecords[n] = records[n - 1];
  // Set by hand because decoding PARAM1 does not set the count, yet encoding it writes the count's
  // digit.
  form->Link.ParamRecordCount = ParamRecordCountOf(records[0]);
  // A device load: PARAM1, then the records from the top down, PARAM2 last.
  form->DecodeParamRecord(1);
  // PARAM1 has to come before these, as it sets the filler and the layout they are read with.
  // PARAM2 follows last because a number in PARAM8 sets the interval in Days to 3, which PARAM2
  // then overrides.
  for (int n = 13; n >= 3; --n) form->DecodeParamRecord(n);
  form->DecodeParamRecord(2);
  EXPECT_FALSE(form->LoadError->Visible());
  // Holds only if none of the number records in the fixture is empty, since an empty one is not
  // counted.
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 13);
  EXPECT_EQ(form->Model.FillerChar, FillerCharOf(DeviceFamilyOf(records[0])));
  // The encoder takes the password from Pass, which no decode fills. Without this line PARAM1
  // would come back with the text Pass has in a new window.
  form->Pass->SetText(form->Model.DevicePassword);
  // Compared with the local copy, because each encode replaces the record in the model.
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(Encode(n), records[n - 1]) << "PARAM" << n;
}

INSTANTIATE_TEST_SUITE_P(Families, RoundTripTest,
                         ::testing::Values("family3", "family6", "family7", "family8_early",
                                           "family8_late", "family9"));

// ---- PARAM1 and the device family

TEST_F(RecordsTest, DefaultParam1) {
  Decode(1, "");
  EXPECT_EQ(form->Model.ParamRecords[1], kDefault1);
  // An empty PARAM1 is a wrong length: the default is stored, the user sees the message and the
  // flag records the replacement. The decode still runs to its end with the default and is
  // counted.
  EXPECT_TRUE(form->LoadError->Visible());
  EXPECT_TRUE(form->Model.Param1Defaulted);
  const ModelState& m = form->Model;
  EXPECT_FALSE(m.Ver3 || m.Ver679 || m.Ver7 || m.Ver8 || m.Ver8Late || m.Ver9 || m.Ver9Apn ||
               m.Ver3x08);
  EXPECT_EQ(m.FillerChar, '*');
  EXPECT_EQ(form->StatusBar1->PanelText(4), "TORVIK Ver: 0*00");
  EXPECT_EQ(m.DevicePassword, "7391");
  EXPECT_FALSE(form->DisableAMR->Checked());
  EXPECT_FALSE(form->CallBack->Checked());
  EXPECT_FALSE(form->DetLine->Checked());  // checked at design
  EXPECT_FALSE(form->MissCallSMS->Checked());
  EXPECT_EQ(form->waitmem->Text(), "0");
  EXPECT_EQ(m.ParamRecordsDecoded, 1);
}

// Param1Defaulted describes the latest PARAM1, so a record of the right length must clear it
// again.
TEST_F(RecordsTest, Param1OfTheRightLengthIsTheDevicesOwn) {
  Decode(1, "");
  ASSERT_TRUE(form->Model.Param1Defaulted);
  Decode(1, "6*10#1234#9000000001");
  EXPECT_FALSE(form->Model.Param1Defaulted);
  EXPECT_EQ(form->Model.DevicePassword, "1234");
}

// What a family changes in the window beyond the flags. The LTE value applies to both LTESet and
// CGDCONT.
struct FamilyWindowCase {
  const char* name;
  const char* param1;
  char filler;
  bool eventInpTab;
  bool lteEnabled;
};

// The EventInp tab belongs to the early family 8 alone, so the late mark hides it again. The LTE
// controls are enabled for family 9 only.
const FamilyWindowCase kFamilyWindow[] = {
    {"Family8Early", "8*40#7391#3000000001", '*', true, false},
    {"Family8Late", "8*50#7391#3000000001", '@', false, false},
    {"Family9", "9*10#7391#3000000001", '*', false, true},
    {"Family6", "6*10#7391#9000000001", '*', false, false},
    {"Family3", "3*08#7391#8000000001", '*', false, false},
};

class FamilyWindowTest : public RecordsTest,
                         public ::testing::WithParamInterface<FamilyWindowCase> {};

TEST_P(FamilyWindowTest, Param1SetsFillerTabAndLte) {
  const FamilyWindowCase& c = GetParam();
  // Start from the opposite of what the case expects, so each assignment shows.
  form->EventInp->SetTabVisible(!c.eventInpTab);
  form->LTESet->SetEnabled(!c.lteEnabled);
  form->CGDCONT->SetEnabled(!c.lteEnabled);
  Decode(1, c.param1);
  EXPECT_EQ(form->Model.FillerChar, c.filler);
  EXPECT_EQ(form->EventInp->TabVisible(), c.eventInpTab);
  EXPECT_EQ(form->LTESet->Enabled(), c.lteEnabled);
  EXPECT_EQ(form->CGDCONT->Enabled(), c.lteEnabled);
  EXPECT_EQ(form->StatusBar1->PanelText(4), "TORVIK Ver: " + AnsiString(c.param1).substr(0, 4));
}

INSTANTIATE_TEST_SUITE_P(Param1, FamilyWindowTest, ::testing::ValuesIn(kFamilyWindow),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, LaterParam1ReplacesEveryFlag) {
  Decode(1, "8*50#7391#3000000001");
  ASSERT_TRUE(form->Model.Ver8Late);
  Decode(1, "6*10#7391#9000000001");
  EXPECT_FALSE(form->Model.Ver8);
  EXPECT_FALSE(form->Model.Ver8Late);
  EXPECT_TRUE(form->Model.Ver679);
  // The filler is renewed along with the flags. A leftover '@' would end up in the prefix records
  // encoded next.
  EXPECT_EQ(form->Model.FillerChar, '*');
}

// ---- Records of the wrong length

struct LengthCase {
  const char* name;
  const char* param1;  // family decoded first; nullptr for none
  int n;
  const char* record;
  const char* stored;  // the default that replaces it
};

// The lengths are 20 characters for records 1 and 2, 14 for 3 to 5, and 19 for 6 and 7. Each row
// misses its length by at least one, in either direction. The default for record 5 is built with
// the filler in force, so after "8*50" it consists of '@'.
const LengthCase kLengths[] = {
    {"Param1Short", nullptr, 1, "8*50#7391#300000000", kDefault1},
    {"Param1Long", nullptr, 1, "8*50#7391#30000000011", kDefault1},
    {"Param2Short", nullptr, 2, "0007#1205#1234#3#1#", "0003#0000#7391#1#0#1"},
    {"Param3Short", nullptr, 3, "1234#5678#901", "****#****#****"},
    {"Param4Long", nullptr, 4, "1234#5678#90123", "****#****#****"},
    {"Param5LateFiller", "8*50#7391#3000000001", 5, "", "@@@@#@@@@#@@@@"},
    {"Param6Short", nullptr, 6, "1#1#1#1#1#1#1#1#1#", "0#0#0#0#0#0#0#0#1#0"},
    {"Param7Long", nullptr, 7, "00#06#00#00#00#00#10", "00#06#00#00#00#00#1"},
};

class WrongLengthTest : public RecordsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(WrongLengthTest, ReplacedByDefaultAndShown) {
  const LengthCase& c = GetParam();
  if (c.param1) Decode(1, c.param1);
  // Hidden again after the family record, so that the message seen below is due to the record
  // under test.
  form->LoadError->Hide();
  const int before = form->Model.ParamRecordsDecoded;
  Decode(c.n, c.record);
  EXPECT_EQ(form->Model.ParamRecords[c.n], c.stored);
  EXPECT_TRUE(form->LoadError->Visible());
  // A replaced record counts as decoded, just like one of the right length.
  EXPECT_EQ(form->Model.ParamRecordsDecoded, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Records, WrongLengthTest, ::testing::ValuesIn(kLengths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, ShortParam1GetsTheDefaultsFamily) {
  Decode(1, "8*50#4321#3000000001");
  ASSERT_TRUE(form->Model.Ver8Late);
  // One character short. The family is taken from the default that replaces it and not from the
  // "8*50" still readable in the text, so the flags, the filler and the password all fall back
  // together.
  Decode(1, "8*50#4321#300000000");
  EXPECT_FALSE(form->Model.Ver8);
  EXPECT_FALSE(form->Model.Ver8Late);
  EXPECT_EQ(form->Model.FillerChar, '*');
  EXPECT_EQ(form->Model.DevicePassword, "7391");
  EXPECT_TRUE(form->Model.Param1Defaulted);
}

TEST_F(RecordsTest, DefaultPrefixRecordShowsStarsWithLateFiller) {
  Decode(1, "8*50#7391#3000000001");
  // Fifteen characters instead of 14. The stored default holds '@', which the fields show as '*'.
  Decode(3, "1234#5678#9012#");
  EXPECT_EQ(form->Smer1->Text(), "****");
  EXPECT_EQ(form->Smer2->Text(), "****");
  EXPECT_EQ(form->Smer3->Text(), "****");
}

// ---- Conversion errors part-way: what was set stays, the rest is not applied

struct ErrorCase {
  const char* name;
  const char* param1;
  int n;
  const char* record;
  const char* bad;
  std::function<void(TForm1&)> check;
};

// Fields are applied one by one in decode order, so those before the bad one hold the record's
// values and those behind it keep what they had. For "00ab#1203..." the days are read first and
// fail, so Pulse stays without a selection and PIN keeps its design text. In "0##03..." under the
// new layout the second character is read as the echo, which is '#'.
const ErrorCase kErrors[] = {
    {"Param1AtWaitmem", nullptr, 1, "8*52#4321#8110x00101", "x",
     [](TForm1& f) {
       EXPECT_EQ(f.StatusBar1->PanelText(4), "TORVIK Ver: 8*52");
       EXPECT_TRUE(f.Model.Ver8Late);
       EXPECT_EQ(f.Model.FillerChar, '@');
       EXPECT_EQ(f.Model.DevicePassword, "4321");
       EXPECT_TRUE(f.DisableAMR->Checked());
       EXPECT_TRUE(f.CallBack->Checked());
       EXPECT_EQ(f.waitmem->ItemIndex(), -1);
       EXPECT_TRUE(f.DetLine->Checked());  // design state, not the record's "0"
       EXPECT_FALSE(f.MissCallSMS->Checked());
       EXPECT_TRUE(f.EventInp->TabVisible());
     }},
    {"Param2AtClip", nullptr, 2, "0005#1203#5555#x#1#2", "x",
     [](TForm1& f) {
       EXPECT_EQ(f.Days->Text(), "05");
       EXPECT_EQ(f.Pulse->ItemIndex(), 1);
       EXPECT_EQ(f.Puls->Text(), "03");
       EXPECT_EQ(f.PIN->Text(), "5555");
       EXPECT_EQ(f.CLIP->ItemIndex(), -1);
       EXPECT_FALSE(f.CLIR->Checked());
       EXPECT_EQ(f.IncommingVolume->ItemIndex(), -1);
     }},
    {"Param2AtDays", nullptr, 2, "00ab#1203#5555#1#1#2", "ab",
     [](TForm1& f) {
       EXPECT_EQ(f.Days->ItemIndex(), -1);
       EXPECT_EQ(f.Pulse->ItemIndex(), -1);
       EXPECT_EQ(f.PIN->Text(), "PIN");
     }},
    {"Param6AtVolumeNewLayout", "6*10#7391#9000000001", 6, "1#0#0#1#1#1#1#1#x#1", "x",
     [](TForm1& f) {
       EXPECT_TRUE(f.Polarita->Checked());
       EXPECT_TRUE(f.DobaHovoru->Checked());
       EXPECT_TRUE(f.PINenable->Checked());
       EXPECT_TRUE(f.DTMFOUT->Checked());
       EXPECT_EQ(f.Dial->ItemIndex(), 2);
       EXPECT_EQ(f.OutgoingVolume->ItemIndex(), -1);
       EXPECT_FALSE(f.CallProgressTons->Checked());
     }},
    {"Param6AtDialOldLayout", nullptr, 6, "1#0#0#1#1#1#1#*#2#1", "*",
     [](TForm1& f) {
       EXPECT_TRUE(f.PINenable->Checked());
       EXPECT_EQ(f.Dial->ItemIndex(), -1);
       EXPECT_EQ(f.OutgoingVolume->ItemIndex(), -1);
     }},
    {"Param7AtDigits", nullptr, 7, "12#03#04#00#ab#05#0", "ab",
     [](TForm1& f) {
       EXPECT_EQ(f.StartRinging->Text(), "12");
       EXPECT_EQ(f.WaitingNum->ItemIndex(), 3);
       EXPECT_EQ(f.WaitingDial->ItemIndex(), 4);
       EXPECT_EQ(f.Digits->ItemIndex(), -1);
       EXPECT_EQ(f.CutDeadDials->ItemIndex(), -1);
       EXPECT_EQ(f.Login->ItemIndex(), 1);  // design selection
     }},
    {"Param7AtEchoNewLayout", "9*10#7391#3000000001", 7, "0##03#04#00#05#05#0", "#",
     [](TForm1& f) { EXPECT_EQ(f.WaitingNum->ItemIndex(), -1); }},
};

class ConversionErrorTest : public RecordsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConversionErrorTest, RaisesAfterTheFieldsBefore) {
  const ErrorCase& c = GetParam();
  if (c.param1) Decode(1, c.param1);
  // States the record would change if it were applied past the error.
  form->DetLine->SetChecked(true);
  form->EventInp->SetTabVisible(true);
  const int before = form->Model.ParamRecordsDecoded;
  // Stored apart from the call, so that the try block holds nothing but the decode itself.
  form->Model.ParamRecords[c.n] = c.record;
  try {
    form->DecodeParamRecord(c.n);
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + std::string(c.bad) + "' is not a valid integer value");
  }
  // A failed decode is not counted, and the record stays as it came. The default replaces records
  // of the wrong length, not unreadable ones.
  EXPECT_EQ(form->Model.ParamRecordsDecoded, before);
  EXPECT_EQ(form->Model.ParamRecords[c.n], c.record);
  c.check(*form);
}

INSTANTIATE_TEST_SUITE_P(Records, ConversionErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Example records: the fields they show and what the encoder writes back

struct ExampleCase {
  const char* name;
  const char* param1;  // family decoded first; nullptr for none (old layout, filler "*")
  int n;
  const char* record;
  std::function<void(TForm1&)> before;  // state the example starts from; may be empty
  std::function<void(TForm1&)> after;   // what it shows, or edits before the encode; may be empty
  const char* encoded;                  // EncodeParamRecord(n) afterwards; nullptr: not checked
};

const ExampleCase kExamples[] = {
    // PARAM1
    {"Param1CarriesHeadAndRewritesTail", nullptr, 1, "3*07#7391#8111911111",
     [](TForm1& f) { f.Link.ParamRecordCount = 8; },
     [](TForm1& f) {
       // The encoder keeps the version head and builds the tail from the window: "8111911111"
       // becomes "8110910101". The fourth character is the reject flag, written as '0' because the
       // box is still unchecked.
       EXPECT_EQ(f.waitmem->Text(), "9");
       EXPECT_FALSE(f.rejectSMS->Checked());  // applied with PARAM9, not here
     },
     "3*07#7391#8110910101"},
    {"Param1RecordCount14", nullptr, 1, "9*10#7391#4000000001",
     [](TForm1& f) { f.Link.ParamRecordCount = 14; }, {}, "9*10#7391#4000000001"},
    {"Param1RecordCountUnknown", nullptr, 1, "9*10#7391#4000000001", {}, {},
     "9*10#7391#0000000001"},
    {"Param1PasswordFromPass", nullptr, 1, "6*10#1111#9000000001",
     [](TForm1& f) { f.Link.ParamRecordCount = 9; },
     [](TForm1& f) {
       // The password of the record goes to the model while Pass keeps its own text, and the
       // encoder writes the text of Pass.
       EXPECT_EQ(f.Model.DevicePassword, "1111");
       EXPECT_EQ(f.Pass->Text(), "7391");  // the decode never sets Pass
     },
     "6*10#7391#9000000001"},
    {"Param1RejectNeedsRedirection", nullptr, 1, kDefault1,
     [](TForm1& f) { f.Link.ParamRecordCount = 8; },
     [](TForm1& f) {
       // With a number in memGSM and the box checked, the fourth character of the tail is written
       // as '1'. The last character also comes out as '1', although the default record holds '0'
       // there.
       f.memGSM->SetText("0601");
       f.rejectSMS->SetChecked(true);
     },
     "0*00#7391#8001000001"},
    {"Param1RejectOffOnceTheRedirectionIsEmptied", nullptr, 1, kDefault1,
     [](TForm1& f) { f.Link.ParamRecordCount = 8; },
     [](TForm1& f) {
       f.memGSM->SetText("0601");
       f.rejectSMS->SetChecked(true);
       f.memGSM->SetText("");
     },
     "0*00#7391#8000000001"},
    // PARAM2
    {"Param2NoBillingMode", nullptr, 2, "0003#0599#7391#1#0#1", {},
     [](TForm1& f) {
       // Mode "05" is not among the billing modes and selects item 0. The "99" behind it is not
       // shown either, so "0599" is written back as "0000".
       EXPECT_EQ(f.Pulse->ItemIndex(), 0);
       EXPECT_EQ(f.Puls->ItemIndex(), -1);
       EXPECT_EQ(f.Puls->Text(), "");
     },
     "0003#0000#7391#1#0#1"},
    {"Param2Billing16kHz", nullptr, 2, "1004#1612#7391#2#0#3", {},
     [](TForm1& f) {
       // "16" selects item 2 and "12" is the text shown in Puls. The leading "10" is not kept: it
       // is written from Restart, which is unchecked here, so "1004" becomes "0004". The volume
       // digit is one above the item index, 3 for item 2. In the volume rows further down, 0
       // therefore means no selection, and 9 is limited to the last item and written as 4.
       EXPECT_EQ(f.Pulse->ItemIndex(), 2);
       EXPECT_EQ(f.Puls->Text(), "12");
       EXPECT_EQ(f.CLIP->ItemIndex(), 2);
       EXPECT_EQ(f.IncommingVolume->ItemIndex(), 2);
     },
     "0004#1612#7391#2#0#3"},
    {"Param2RestartWritesTen", nullptr, 2, "0004#1612#7391#2#0#3",
     {}, [](TForm1& f) { f.Restart->SetChecked(true); }, "1004#1612#7391#2#0#3"},
    {"Param2ZeroDaysDisables", nullptr, 2, "0000#0000#7391#1#0#1",
     [](TForm1& f) {
       // A different value in DaysTC and four enabled controls, so that the decode's effect on
       // them can be told from their starting state.
       f.DaysTC->SetItemIndex(7);
       f.Status->SetEnabled(true);
       f.Days->SetEnabled(true);
       f.Label2->SetEnabled(true);
       f.StatusPhone->SetEnabled(true);
     },
     [](TForm1& f) {
       EXPECT_EQ(f.Days->ItemIndex(), 0);
       // Zero days disables the controls but is not mirrored into DaysTC, which keeps its
       // selection.
       EXPECT_EQ(f.DaysTC->ItemIndex(), 7);
       EXPECT_FALSE(f.Status->Enabled());
       EXPECT_FALSE(f.Days->Enabled());
       EXPECT_FALSE(f.Label2->Enabled());
       EXPECT_FALSE(f.StatusPhone->Enabled());
     },
     "0000#0000#7391#1#0#1"},
    {"Param2DaysEnableAndMirror", nullptr, 2, "0012#0000#7391#1#0#1",
     [](TForm1& f) {
       f.Status->SetEnabled(false);
       f.Days->SetEnabled(false);
       f.Label2->SetEnabled(false);
       f.StatusPhone->SetEnabled(false);
     },
     [](TForm1& f) {
       // A day count above zero is mirrored here and enables the same four controls that zero
       // disables.
       EXPECT_EQ(f.DaysTC->ItemIndex(), 12);
       EXPECT_TRUE(f.Status->Enabled());
       EXPECT_TRUE(f.Days->Enabled());
       EXPECT_TRUE(f.Label2->Enabled());
       EXPECT_TRUE(f.StatusPhone->Enabled());
     },
     "0012#0000#7391#1#0#1"},
    {"Param2DaysOutsideList", nullptr, 2, "0051#0000#7391#1#0#1",
     [](TForm1& f) { f.Days->SetEnabled(true); },
     [](TForm1& f) {
       // 51 is not in the list, so nothing is selected and the controls are disabled as for zero.
       // Without a selection there is no day text to write, which leaves just "00" before the
       // first '#'.
       EXPECT_EQ(f.Days->ItemIndex(), -1);
       EXPECT_FALSE(f.Days->Enabled());
     },
     "00#0000#7391#1#0#1"},
    {"Param2VolumeZero", nullptr, 2, "0003#0000#7391#1#0#0", {},
     [](TForm1& f) { EXPECT_EQ(f.IncommingVolume->ItemIndex(), -1); }, "0003#0000#7391#1#0#0"},
    {"Param2VolumeNine", nullptr, 2, "0003#0000#7391#1#0#9", {},
     [](TForm1& f) { EXPECT_EQ(f.IncommingVolume->ItemIndex(), 3); }, "0003#0000#7391#1#0#4"},
    {"Param2Clip5NewLayout", "6*10#7391#9000000001", 2, "0003#0000#7391#5#0#1", {},
     [](TForm1& f) {
       // 5 lies past the last item of CLIP, so item 3 is selected. The new layout also sets
       // CLIPBGB and writes 1 back, where the old layout writes 3.
       EXPECT_EQ(f.CLIP->ItemIndex(), 3);
       EXPECT_EQ(f.CLIPBGB->ItemIndex(), 1);
     },
     "0003#0000#7391#1#0#1"},
    {"Param2Clip5OldLayout", nullptr, 2, "0003#0000#7391#5#0#1", {},
     [](TForm1& f) {
       EXPECT_EQ(f.CLIP->ItemIndex(), 3);
       EXPECT_EQ(f.CLIPBGB->ItemIndex(), -1);  // untouched
     },
     "0003#0000#7391#3#0#1"},
    {"Param2TwoCharacterNumbers", nullptr, 2, "00 5#0000#7391#1#0#1", {},
     [](TForm1& f) { EXPECT_EQ(f.Days->ItemIndex(), 5); }, "0005#0000#7391#1#0#1"},
    // PARAM3 to PARAM5
    {"Param3LateFillerWritesAt", "8*50#7391#3000000001", 3, "12@@#@@@@#1234", {},
     [](TForm1& f) {
       // The fields show stars whatever the filler is; the encoder turns them back into '@' for
       // this family.
       EXPECT_EQ(f.Smer1->Text(), "12**");
       EXPECT_EQ(f.Smer2->Text(), "****");
       EXPECT_EQ(f.Smer3->Text(), "1234");
     },
     "12@@#@@@@#1234"},
    {"Param4StarsBecomeLateFiller", "8*50#7391#3000000001", 4, "12**#****#1234", {},
     [](TForm1& f) {
       // Stars are accepted on reading even when the filler is '@', but they are written back as
       // '@'.
       EXPECT_EQ(f.Smer4->Text(), "12**");
       EXPECT_EQ(f.Smer5->Text(), "****");
     },
     "12@@#@@@@#1234"},
    {"Param5AtBecomesStarFiller", nullptr, 5, "1@2@#@@@@#9@@@", {},
     [](TForm1& f) {
       // With '*' as filler an '@' is a foreign character. It ends the digits, so "1@2@" shows as
       // "1***" and the 2 is dropped.
       EXPECT_EQ(f.Smer7->Text(), "1***");
       EXPECT_EQ(f.Smer8->Text(), "****");
       EXPECT_EQ(f.Smer9->Text(), "9***");
     },
     "1***#****#9***"},
    // PARAM6
    {"Param6Dial2NewLayout", "7*10#7391#0000000001", 6, "0#0#0#0#0#0#0#2#1#0",
     [](TForm1& f) { f.DTMFOUT->SetChecked(true); },
     [](TForm1& f) {
       // In the new layout the eighth field drives DTMFOUT instead of Dial. A '2' there unchecks
       // the box and is written back as '0', while Dial goes to item 2 regardless.
       EXPECT_FALSE(f.DTMFOUT->Checked());
       EXPECT_EQ(f.Dial->ItemIndex(), 2);
       EXPECT_TRUE(f.PINdisable->Checked());
     },
     "0#0#0#0#0#0#0#0#1#0"},
    {"Param6Dial2OldLayout", nullptr, 6, "0#0#0#0#0#0#1#2#1#0", {},
     [](TForm1& f) {
       // In the old layout the same eighth field is the index of Dial, so the '2' survives the
       // round trip.
       EXPECT_EQ(f.Dial->ItemIndex(), 2);
       EXPECT_TRUE(f.PINenable->Checked());
       EXPECT_FALSE(f.PINdisable->Checked());
     },
     "0#0#0#0#0#0#1#2#1#0"},
    {"Param6NewLayoutForcesDtmf", "8*40#7391#3000000001", 6, "0#0#0#0#0#0#0#1#1#0",
     [](TForm1& f) { f.Dial->SetItemIndex(0); },
     [](TForm1& f) {
       // Dial starts at item 0 and still ends at 2, so the new layout sets it without regard to
       // the record.
       EXPECT_TRUE(f.DTMFOUT->Checked());
       EXPECT_EQ(f.Dial->ItemIndex(), 2);
     },
     "0#0#0#0#0#0#0#1#1#0"},
    {"Param6VolumeZero", nullptr, 6, "0#0#0#0#0#0#0#0#0#0", {},
     [](TForm1& f) { EXPECT_EQ(f.OutgoingVolume->ItemIndex(), -1); }, "0#0#0#0#0#0#0#0#0#0"},
    {"Param6RadioGroupsTakeTheirLastItem", nullptr, 6, "a#9#9#b#c#d#e#9#9#f", {},
     [](TForm1& f) {
       // Any character other than "0" checks a box, so the letters come back as '1'. A 9 is
       // limited to the last item of its own group: 2, 3 and 2, and volume item 3, which is
       // written as 4.
       EXPECT_TRUE(f.Polarita->Checked());
       EXPECT_EQ(f.PotvrZnak->ItemIndex(), 2);
       EXPECT_EQ(f.TypTone->ItemIndex(), 3);
       EXPECT_EQ(f.Dial->ItemIndex(), 2);
       EXPECT_EQ(f.OutgoingVolume->ItemIndex(), 3);
       EXPECT_TRUE(f.CallProgressTons->Checked());
     },
     "1#2#3#1#1#1#1#2#4#1"},
    // PARAM7
    {"Param7NoWaitingNum", nullptr, 7, "00#-1#00#00#00#00#1", {},
     [](TForm1& f) { EXPECT_EQ(f.WaitingNum->ItemIndex(), -1); }, "00#-1#00#00#00#00#1"},
    {"Param7TopItemsAsIndexes", nullptr, 7, "99#15#24#00#19#19#1", {},
     [](TForm1& f) {
       // These fields carry list indexes, not the numbers shown. Index 24 of WaitingDial reads
       // "90" and index 19 of CutDeadDials reads "99", yet 24 and 19 are what is written back.
       EXPECT_EQ(f.StartRinging->Text(), "99");
       EXPECT_EQ(f.WaitingNum->Text(), "15");
       EXPECT_EQ(f.WaitingDial->Text(), "90");
       EXPECT_EQ(f.Digits->Text(), "19");
       EXPECT_EQ(f.CutDeadDials->Text(), "99");
     },
     "99#15#24#00#19#19#1"},
    {"Param7UnusedPositionsWrittenZero", nullptr, 7, "05#01#01#42#01#01#0", {}, {},
     "05#01#01#00#01#01#0"},
    {"Param7Echo3NewLayout", "6*10#7391#9000000001", 7, "53#06#00#00#00#00#1",
     [](TForm1& f) { f.TelitEchoSet->Hide(); },
     [](TForm1& f) {
       // The new layout takes the echo from the second character alone, so the 5 in "53" is
       // ignored and "03" is written.
       EXPECT_EQ(f.echoN->ItemIndex(), 3);
       EXPECT_TRUE(f.TelitEchoSet->Visible());
     },
     "03#06#00#00#00#00#1"},
    {"Param7Echo5NewLayout", "6*10#7391#9000000001", 7, "05#06#00#00#00#00#1",
     [](TForm1& f) { f.TelitEchoSet->Show(); },
     [](TForm1& f) {
       // No item exists for 5, so the selection is cleared and the group hidden. The encoder then
       // has no echo digit to write and the first field shrinks to "0".
       EXPECT_EQ(f.echoN->ItemIndex(), -1);
       EXPECT_FALSE(f.TelitEchoSet->Visible());
     },
     "0#06#00#00#00#00#1"},
    {"Param7OldLayoutLeavesEcho", nullptr, 7, "13#06#00#00#00#00#1",
     [](TForm1& f) {
       f.echoN->SetItemIndex(1);
       f.TelitEchoSet->Show();
     },
     [](TForm1& f) {
       // The old layout reads both characters as one value for StartRinging. The 3 is not an echo
       // here, so the echo controls keep their state.
       EXPECT_EQ(f.StartRinging->Text(), "13");
       EXPECT_EQ(f.echoN->ItemIndex(), 1);
       EXPECT_TRUE(f.TelitEchoSet->Visible());
     },
     "13#06#00#00#00#00#1"},
    {"Param7NewLayoutLeavesStartRinging", "9*10#7391#3000000001", 7, "02#06#00#00#00#00#1",
     [](TForm1& f) { f.StartRinging->SetText("40"); },
     [](TForm1& f) { EXPECT_EQ(f.StartRinging->Text(), "40"); }, "02#06#00#00#00#00#1"},
    // PARAM8
    {"Param8NoNumber", nullptr, 8, "********************",
     [](TForm1& f) {
       // Set to the opposite of the expected result, so that the clearing is visible.
       f.Status->SetChecked(true);
       f.StatusPhone->SetText("123");
     },
     [](TForm1& f) {
       EXPECT_EQ(f.StatusPhone->Text(), "");
       EXPECT_FALSE(f.Status->Checked());
     },
     "********************"},
    {"Param8TwentyLateFillers", "8*50#7391#3000000001", 8, "@@@@@@@@@@@@@@@@@@@@",
     [](TForm1& f) { f.Status->SetChecked(true); },
     [](TForm1& f) {
       EXPECT_EQ(f.StatusPhone->Text(), "");
       EXPECT_FALSE(f.Status->Checked());
     },
     "********************"},
    {"Param8NumberTurnsStatusOn", nullptr, 8, "+420601",
     [](TForm1& f) { f.Days->SetItemIndex(9); },
     [](TForm1& f) {
       // A number switches Status on and puts the interval back to 3, whatever was selected
       // before.
       EXPECT_TRUE(f.Status->Checked());
       EXPECT_EQ(f.StatusPhone->Text(), "+420601");
       EXPECT_EQ(f.Days->Text(), "03");
     },
     "+420601"},
    {"Param8StatusOnEmptyNumber", nullptr, 8, "5",
     {}, [](TForm1& f) { f.StatusPhone->SetText(""); }, ""},
    // PARAM9 to PARAM13
    {"Param9RejectOn", "0*00#7391#8001000000", 9, "0601234", {},
     [](TForm1& f) {
       // The reject flag is stored in PARAM1, here the '1' in "8001", but it is applied when
       // PARAM9 is decoded.
       EXPECT_EQ(f.memGSM->Text(), "0601234");
       EXPECT_TRUE(f.rejectSMS->Checked());
     },
     "0601234"},
    {"Param9RejectOff", kDefault1, 9, "0601234",
     [](TForm1& f) {
       // Checked beforehand, so the '0' in PARAM1 has to switch it off even though PARAM9 brings a
       // number.
       f.memGSM->SetText("77");
       f.rejectSMS->SetChecked(true);
     },
     [](TForm1& f) { EXPECT_FALSE(f.rejectSMS->Checked()); }, "0601234"},
    {"Param9NoNumberTurnsRejectOff", "0*00#7391#8001000000", 9, "***", {},
     [](TForm1& f) {
       // Without a number the flag in PARAM1 is overruled and the box goes off. Three stars are
       // enough to mean "no number".
       EXPECT_EQ(f.memGSM->Text(), "");
       EXPECT_FALSE(f.rejectSMS->Checked());
     },
     "********************"},
    {"Param10ThreeStarsThenDigits", nullptr, 10, "***123",
     [](TForm1& f) { f.mem1->SetText("55"); },
     [](TForm1& f) { EXPECT_EQ(f.mem1->Text(), ""); }, "********************"},
    {"Param10TwentyDigitsCut", nullptr, 10, "12345678901234567890", {},
     [](TForm1& f) { EXPECT_EQ(f.mem1->Text(), "1234567890123"); }, "1234567890123"},
    {"Param11EmptyFieldEncodesNoNumber", nullptr, 11, "8",
     {}, [](TForm1& f) { f.mem2->SetText(""); }, "********************"},
    {"Param13", nullptr, 13, "#31#0", {},
     [](TForm1& f) { EXPECT_EQ(f.mem4->Text(), "#31#0"); }, "#31#0"},
};

class ExampleTest : public RecordsTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ExampleTest, FieldsAndEncoding) {
  const ExampleCase& c = GetParam();
  if (c.param1) Decode(1, c.param1);
  if (c.before) c.before(*form);
  // Read after the optional family record, which has raised the count already.
  const int before = form->Model.ParamRecordsDecoded;
  Decode(c.n, c.record);
  EXPECT_EQ(form->Model.ParamRecordsDecoded, before + 1);
  if (c.after) c.after(*form);
  if (c.encoded) {
    EXPECT_EQ(Encode(c.n), c.encoded);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, ExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Empty number records and the records without a layout

TEST_F(RecordsTest, EmptyParam8TurnsStatusOffUncounted) {
  form->Status->SetChecked(true);
  Decode(8, "");
  EXPECT_FALSE(form->Status->Checked());
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 0);
}

// Unlike PARAM8, an empty record 9 or 12 changes nothing at all, not even the reject box, although
// PARAM1 has its flag set. The count of 1 is that of PARAM1.
TEST_F(RecordsTest, EmptyNumberRecordsLeaveTheirFields) {
  Decode(1, "0*00#7391#8001000000");
  form->memGSM->SetText("0601");
  form->rejectSMS->SetChecked(true);
  form->mem3->SetText("333");
  Decode(9, "");
  Decode(12, "");
  EXPECT_EQ(form->memGSM->Text(), "0601");
  EXPECT_TRUE(form->rejectSMS->Checked());
  EXPECT_EQ(form->mem3->Text(), "333");
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 1);
  // The next encode writes what the fields hold.
  EXPECT_EQ(Encode(9), "0601");
  EXPECT_EQ(Encode(12), "333");
}

TEST_F(RecordsTest, RecordsWithoutLayoutAreLeftAlone) {
  form->Model.ParamRecords[14] = "XYZ";
  form->Model.ParamRecords[15] = "";
  // Covers both records that have no layout and numbers outside the records. Neither call may
  // touch the text, the count or the message, nor raise.
  for (int n : {0, 14, 15, 16, -1}) {
    form->DecodeParamRecord(n);
    form->EncodeParamRecord(n);
  }
  EXPECT_EQ(form->Model.ParamRecords[14], "XYZ");
  EXPECT_EQ(form->Model.ParamRecords[15], "");
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 0);
  EXPECT_FALSE(form->LoadError->Visible());
}

TEST_F(RecordsTest, EncodingWithoutStoredParam1DropsTheHead) {
  form->Link.ParamRecordCount = 8;
  form->waitmem->SetItemIndex(0);
  form->DetLine->SetChecked(true);
  // The version head is copied from the stored record, which is empty here, so the result begins
  // with the password. Decoding or storing a PARAM1 first is what gives a complete record.
  EXPECT_EQ(Encode(1), "7391#8000010001");
}

TEST_F(RecordsTest, EncodingWithoutWaitmemSelection) {
  Decode(1, kDefault1);
  form->Link.ParamRecordCount = 8;
  form->waitmem->SetItemIndex(-1);
  const AnsiString r = Encode(1);
  // An index of -1 is written as it stands and takes two characters where the layout has one, so
  // the length grows from 20 to 21.
  EXPECT_EQ(r, "0*00#7391#8000-100001");
  EXPECT_EQ(Length(r), 21);
}

// ---- Load orders: PARAM8 before or after PARAM2

TEST_F(RecordsTest, FileOrderLetsParam8ResetTheInterval) {
  Decode(1, kDefault1);
  Decode(2, "0021#0000#7391#1#0#1");
  Decode(8, "0601");
  EXPECT_EQ(form->Days->Text(), "03");
}

// The same records with PARAM2 last keep the 21 days. A change to the load order therefore changes
// what the user sees.
TEST_F(RecordsTest, DeviceOrderLetsParam2DecideTheInterval) {
  Decode(1, kDefault1);
  Decode(8, "0601");
  Decode(2, "0021#0000#7391#1#0#1");
  EXPECT_EQ(form->Days->Text(), "21");
  EXPECT_EQ(form->DaysTC->Text(), "21");
}

// ---- The echo profile is never sent by a decode

TEST_F(RecordsTest, DecodingTheEchoProfileSendsNothing) {
  MemoryLine line;
  form->ApdComPort1->SetComNumber(1);
  Decode(1, "6*10#7391#9000000001");
  Decode(7, "03#06#00#00#00#00#1");
  // Leaves time for a delayed send to arrive before the line is checked.
  SpinFor(50);
  // Shows that the decode did reach the echo field, so the empty line is not the result of a
  // decode that did nothing.
  EXPECT_EQ(form->echoN->ItemIndex(), 3);
  EXPECT_EQ(line.Sent(), "");
}

}  // namespace
