#include "Source/Personal/Order/KestoOrderScreens.h"

#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"
#include "Source/Personal/Order/OrderList/KestoOrderListVCL.h"

void KestoRegisterOrderScreens()
{
    KestoOrderListVCL::registerClass();
    KestoOrderDetailVCL::registerClass();
}
