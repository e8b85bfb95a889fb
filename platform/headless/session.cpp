#include "platform/headless/session.h"
