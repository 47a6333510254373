// Placeholder bodies, replaced as each part lands.
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "core/parametres.h"
#include "core/styles.h"
#include "core/textes.h"
#include "core/utilisateur.h"
