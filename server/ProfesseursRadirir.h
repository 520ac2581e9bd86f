#pragma once
// Teachers of the served base as clients: how a client proves it is a teacher, whether that
// teacher may come in, and the teacher a connection's session runs as.
//
// Identification: a teacher's client builds its identification block with the key
// ConstruireCleIdentification(guest code, teacher's login); the server walks the teachers that
// have a login (`IProfesseursRadirir`, in record order) and counts those whose key opens the
// block into 16 bytes (0, 1, or 2 meaning more than one, the walk stopping there). With exactly
// one, the connection's identity becomes: the guest code, the login as acting code, the
// teacher's password as second text, the teacher's ident; the component records that the
// identity came from here (`TConnexionTcp::identiteEtendue`).
// Access (state 7 under the guest code): granted (reason 0) when the teacher exists, has a rights
// profile and that profile lets it in; otherwise refused with reason 8.
//
// The session's teacher: a connection that passed the phases under a teacher's identity works as
// that teacher; any other as the administration. This unit is the session's provider of that
// teacher (users/DroitsSession `FournisseurProfesseurConnexion()`, whose `TSessionRequete`
// applies it around each request and order); the teacher always comes from the connection's
// record, established by the teacher's own password, never from request data.
//
// Safe forms: a teacher without a login, or whose password is empty or the default one, is no
// candidate (no one gets in with a built-in password); access needs a connection whose identity
// really came from the teacher walk.
//
// Main thread only. The teachers' data is borrowed (installed by the library that owns the
// teachers table; none installed: no teacher identifies, no teacher gets in).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

class TBcRadirir;
struct TIdentiteClient;

struct TProfesseurIdentifiable {
  int32_t Ident = 0;
  std::string Login;       // decoded, at most 30 characters are used
  std::string MotDePasse;  // decoded
};

// What the server needs of the teachers table of the served base.
class IProfesseursRadirir {
 public:
  virtual ~IProfesseursRadirir() = default;
  // The teachers linked to a teacher-information record, in record-number order, with their
  // decoded login and password (the table's position is kept).
  virtual std::vector<TProfesseurIdentifiable> DonnerProfesseursIdentifiables() = 0;
  // The teacher exists, has a rights profile, and that profile's access flag is set.
  virtual bool EstAccesProfesseurAutorise(int32_t ident) = 0;
};
void DefinirProfesseursRadirir(IProfesseursRadirir* professeurs);
IProfesseursRadirir* DonnerProfesseursRadirir();

// The decryption the component offers: key text, block -> plain bytes; false when it does not
// decipher.
using TDechiffrementIdentification = std::function<bool(const std::string& cle, std::vector<uint8_t>& clair)>;
// The teacher walk (see above). `identite.CodeUtilisateur` holds the profile code that builds
// the keys (the guest code); it is filled only when exactly one teacher matched.
uint32_t IdentifierProfesseur(const TDechiffrementIdentification& dechiffrer, TIdentiteClient& identite);
// The access rule (see above).
bool VerifierAccesProfesseur(int32_t ident, uint8_t& raison);

// The teacher a connection works as: its ident when it passed the phases under a teacher's
// identity, else 0.
int32_t DonnerProfesseurAuthentifie(TBcRadirir& composant, uint32_t connexion);

// Binds the component's teacher identification and teacher access to this unit and makes it the
// session's provider of a connection's teacher (`Debrancher` before the component goes).
void BrancherProfesseursRadirir(TBcRadirir& composant);
void DebrancherProfesseursRadirir(TBcRadirir& composant);

}  // namespace korvale
