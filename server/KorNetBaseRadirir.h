#pragma once
// The server's own main base and its work sessions.
//
// TKorNetBaseRadirir: the domain base the server serves (index 0). The main base is opened
// read-write and exclusive (no other program may open its files while the server holds them);
// an auxiliary base (index > 0) read-only. A failed exclusive opening of the main base gives the
// access messages (in use / read-only), a failed read-only opening of an auxiliary base raises
// EExceptionVerrouillageFichier without a message so that the caller's next mode applies.
// Holding the environment variable KORVALE_CONVERSION=1 while a base is read runs the conversion
// path even for a current-version base (the Shift key of a desktop session). Its background
// verification starts disabled (its verifiable list is off until someone enables it). Its journal
// (anomalies, a save a crash interrupted finished at opening) goes to the event journal,
// category "Base".
//
// End of a received request's change notices (`TerminerGroupementNotifications`): the base's own
// end, then the end-of-request hook of the send API (the counters after a changing request),
// then every notice still queued leaves, so an order's changes never wait for a later answer.
//
// Work sessions: TKorSessionDeTravail always opens; TKorSessionDeTravailMonoposte opens only
// while its base is out of service, so a base served to clients never counts as holding
// unsaved work of a single station.
//
// Main thread only. The base is owned by whoever created it (the engine), freed with Free().
#include <functional>
#include <string>

#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

class TKorSessionDeTravail : public TNetSessionDeTravail {
  KORVALE_CLASSE(TKorSessionDeTravail, TNetSessionDeTravail)
  using TNetSessionDeTravail::TNetSessionDeTravail;
  static TNetSessionDeTravail* Creer(TNetBase* base) { return new TKorSessionDeTravail(base); }

 protected:
  bool PeutOuvrir() const override { return true; }
};

class TKorSessionDeTravailMonoposte : public TKorSessionDeTravail {
  KORVALE_CLASSE(TKorSessionDeTravailMonoposte, TKorSessionDeTravail)
  using TKorSessionDeTravail::TKorSessionDeTravail;
  static TNetSessionDeTravail* Creer(TNetBase* base) { return new TKorSessionDeTravailMonoposte(base); }

 protected:
  bool PeutOuvrir() const override;
};

class TKorNetBaseRadirir : public TKorCustomNetBase {
  KORVALE_CLASSE(TKorNetBaseRadirir, TKorCustomNetBase)
  // Single-station session and the parameters control class unless given.
  explicit TKorNetBaseRadirir(int32_t index, TClasseSession session = nullptr, TClasseControle controle = nullptr);

  TModesOuverture DonnerModesOuverture() override;
  void SignalerEchecOuverture(uint8_t modeEchoue, uint8_t modeSuivant, const std::vector<TNetFichier*>& echecs) override;
  bool AvantLecture(bool drapeau) override;
  void LibererDonnees() override;
  void TerminerGroupementNotifications() override;

  // Told when the main base's data are released (the server component forgets the base name).
  std::function<void()> SurLiberationDonnees;
};

}  // namespace korvale
