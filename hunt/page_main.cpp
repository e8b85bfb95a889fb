// The game in a browser page.
#include "hunt/program.h"
#include "platform/hosts/web/page.h"

int main() {
  pc::web::RunInPage("hunt", hunt::Main);
}
