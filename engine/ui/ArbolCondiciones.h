#pragma once

// The conditions tree of the generation dialog: ten groups of exclusive
// options, each group found by its data text (kept untranslated in
// Qt::UserRole, so the groups are found in any language), and the mapping
// between the options and the generation parameters.

class QString;
class QTreeWidget;
class QTreeWidgetItem;

// The data texts of the ten groups, in the order the parameters are read.
inline constexpr const char* GruposCondiciones[] = {
    "Ponderación",
    "Alternancia",
    "Contigüidad",
    "Preferencias",
    "Prohibiciones",
    "Mostrar Cambios",
    "Asig. con ponderación alta",
    "Sesiones en mitad de una hora",
    "Cambio de edificio solo en cortes",
    "Mínimo de sesiones por profesor",
};

// Empties arbol and fills it with the ten groups and their options, the
// captions translated, the first option of each group checked.
void ConstruirArbolCondiciones(QTreeWidget& arbol);

// The top-level node whose data text is dato (compared without regard to
// case; the first in tree order), or null.
QTreeWidgetItem* GrupoCondicion(const QTreeWidget& arbol, const QString& dato);
// The index of the first checked option of grupo, -1 when none is.
int OpcionMarcada(const QTreeWidgetItem* grupo);
// Checks option opcion of grupo and unchecks its siblings; the group takes
// the option's image. Nothing when opcion is out of range.
void MarcarOpcion(QTreeWidgetItem* grupo, int opcion);
// The group's image after one of its options was toggled.
void ImagenDeGrupo(QTreeWidgetItem* grupo, int opcion);

// The parameters from the checked options, group by group in the order of
// GruposCondiciones: a group that is missing or has no option checked
// leaves its parameters as they were. Contiguity "Si" gives (1,2) in the
// moving modes and (0,2) otherwise. Without half hours (UsarMediasHoras 0)
// SesionesMitadHora is 0 and its group shows "No".
void LeerArbolCondiciones(QTreeWidget& arbol);
// Checks in every group the option the parameters give. A pair of levels
// the options cannot give, or an unknown PondAlta, checks nothing.
void MostrarParametrosEnArbol(QTreeWidget& arbol);
