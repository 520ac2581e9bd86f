#pragma once
// Which start-up unit of the domain registered each table. The start-up list names the unit that
// runs (`DefinirUniteEnDemarrage`, null outside the list); a table first registered in the process
// meanwhile is that unit's, as `UniteDeTable` answers: in the program, the first unit whose
// start-up needed it. Null when the table was first registered outside the list, or when another
// description holds the extension now (a test's table). The list checks with it that a unit
// starts after the units whose tables its tables refer to.
#include <string_view>

namespace korvale {

void DefinirUniteEnDemarrage(const char* unite);
const char* UniteDeTable(std::string_view extension);

}  // namespace korvale
