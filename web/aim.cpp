// The practice program in a browser page.
#include "aim/aim.h"

#include "platform/web/page.h"

int main() {
  pc::web::RunInPage("aim", aim::Main);
}
