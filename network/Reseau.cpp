/*
 * Starts the network layer by handing over to the orders' own initialisation.
 */
#include "network/Reseau.h"

#include "network/orders/OrdreReseau.h"

namespace korvale {

void InitialiserReseau() { InitialiserOrdresReseau(); }

}  // namespace korvale
