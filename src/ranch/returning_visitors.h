#pragma once
// The ranch visitors who come back: the business dude and the smuggler.

#include "src/ranch/business_dude.h"
#include "src/ranch/smuggler_dude.h"
