// The practice program in a browser page.
#include "aim/program.h"
#include "platform/hosts/web/page.h"

int main() {
  pc::web::RunInPage("aim", aim::Main);
}
