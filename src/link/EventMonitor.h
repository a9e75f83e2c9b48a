#pragma once
// The module's event-monitor answers, cut the way the Events page reads them.
#include <string_view>

#include "platform/vcl/AnsiString.h"

enum class MonitoredEvent { Voltage, LogIn, Rings, Input };

// '#EVMONI: "LABEL",mode,"command",p1,p2,p3', the command empty or
// 'AT+CMGF=1;#CMGS=phone,"sms text"'; each kind reads only the parameters it has.
struct EventAnswer {
  bool On = false;  // mode "1"
  AnsiString Phone, Sms;
  AnsiString Rings;                           // rings: two digits
  AnsiString Volts, Hundredths;               // voltage threshold
  bool Hi = false;                            // inputs: fires on the high state
  AnsiString Time;                            // voltage and inputs: minimum duration
};
EventAnswer ParseEventAnswer(std::string_view line, MonitoredEvent kind);

// '+CGDCONT: 1,"IPV4V6","apn",...': the second quoted field.
AnsiString ParseAccessPointReply(std::string_view line);
