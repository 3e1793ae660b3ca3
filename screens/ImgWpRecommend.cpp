#include "screens/ImgWpRecommend.h"

ZK_REGISTER_COMPONENT(ImgWpRecommend)
