// The game in a browser page.
#include "hunt/program.h"
#include "platform/web/page.h"

int main() {
  pc::web::RunInPage("hunt", hunt::Main);
}
