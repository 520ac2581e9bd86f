#pragma once
// Behaviours: how an order reaches the party its interlocutor names. A behaviour is the one
// instance of a TComportementCS subclass (Comportement<T>()), stateless, used as a class.
//  - TComportementLocal runs the order in this process (TraiterAvecCrochets).
//  - TComportementAsynchrone hands it to the interlocutor's IInterlocuteurAsynchrone.
// Misuse (an object that is not an order, an interlocutor without the asynchronous interface)
// answers a TErreur naming the classes; nothing is raised. Main thread only.
#include "network/orders/OrdreReseau.h"

namespace korvale {

class TComportementCS : public TObjetInterfacable {
  KORVALE_CLASSE(TComportementCS, TObjetInterfacable)
  virtual TResultat* Executer(TObject* objet, TInterlocuteur* interlocuteur) const = 0;

 protected:
  TComportementCS() = default;
};

template <class T>
TClasseComportement Comportement() {
  static const T instance;
  return &instance;
}

class TComportementLocal : public TComportementCS {
  KORVALE_CLASSE(TComportementLocal, TComportementCS)
  TResultat* Executer(TObject* objet, TInterlocuteur* interlocuteur) const override;
};

class TComportementAsynchrone : public TComportementCS {
  KORVALE_CLASSE(TComportementAsynchrone, TComportementCS)
  TResultat* Executer(TObject* objet, TInterlocuteur* interlocuteur) const override;
};

}  // namespace korvale
