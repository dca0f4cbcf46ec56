#pragma once

#include "vncommon/messages/BDMessages.h"
#include "vncommon/messages/CAMessages.h"
#include "vncommon/messages/CPMessages.h"
#include "vncommon/messages/FOODCMessages.h"
#include "vncommon/messages/MBMessages.h"
#include "vncommon/messages/ROMessages.h"
#include "vncommon/messages/SDMessages.h"
#include "vncommon/messages/UFMessages.h"
#include "vncommon/messages/VECMessages.h"
#include "vncommon/messages/VEMessages.h"
#include "vncommon/messages/VOZIMessages.h"
