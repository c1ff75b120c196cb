// Text the dialogue writes, told to the page model as a terminal with
// output processing shows it: runs of characters, "\n" as a line end, and
// CR, BS and TAB as the cursor moves they are; any other control shows
// nothing. Control sequences are no part of written text: the console
// sends its own as screen operations, and text from outside is made
// printable first.
#ifndef TAMBRO_CONSOLE_WRITTEN_TEXT_H_
#define TAMBRO_CONSOLE_WRITTEN_TEXT_H_

#include <string_view>

#include "console/page_model.h"

namespace tambro {

void followWrittenText(PageModel& page, std::string_view text);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_WRITTEN_TEXT_H_
