// The practice program in a browser page.
#include "aim/program.h"
#include "platform/web/page.h"

int main() {
  pc::web::RunInPage("aim", aim::Main);
}
