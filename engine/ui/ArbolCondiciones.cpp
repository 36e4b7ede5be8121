/*
 * Builds the conditions tree from a fixed table of ten groups. Each top-level item keeps its
 * untranslated data text in Qt::UserRole and each option child keeps its index, so groups are
 * found by data text and not by caption. The options act as radio buttons: MarcarOpcion keeps one
 * checked and sets the group's icon, which is painted on request from a letter-and-colour table
 * offset by the group's first image. LeerArbolCondiciones turns the checked options into the
 * global generation parameters, and MostrarParametrosEnArbol turns the parameters back into
 * checks.
 */
#include "engine/ui/ArbolCondiciones.h"

#include "engine/Generacion.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <array>
#include <string>
#include <string_view>

namespace {

struct Opcion
{
    const char* clave; // null: the caption is the tree's own, not translated
    const char* texto;
};

struct Grupo
{
    const char* clave;
    const char* texto; // the Spanish caption, which is also its data text
    std::vector<Opcion> opciones;
    // The group's icon is primeraImagen plus the checked option: in the heavy-subject group,
    // option 2 gives image 5.
    int primeraImagen; // the image of option 0
};

const std::vector<Opcion> NoSiObl = {{"SNo", "No"}, {"SSi", "Si"}, {"SObl", "Obligatoria"}};
const std::vector<Opcion> NoSi = {{"SNo", "No"}, {"SSi", "Si"}};

// In the order of GruposCondiciones.
const std::array<Grupo, 10>& Grupos()
{
    // Entry g must match GruposCondiciones[g], because the builder stores the latter as data text
    // and takes the caption and the options from here; texto is the fallback caption given to
    // Traducir.
    static const std::array<Grupo, 10> grupos = {{
        {"SGenParPonder", "Ponderación", NoSiObl, 0},
        // The captions of these options are the tree's own.
        {"SGenParAltern",
         "Alternancia",
         {{nullptr, "No"}, {nullptr, "Si"}, {nullptr, "Obligatoria"}},
         0},
        {"SGenParContig", "Contigüidad", NoSiObl, 0},
        {"SGenParPrefer", "Preferencias", NoSiObl, 0},
        {"SGenParProhib", "Prohibiciones", NoSi, 0},
        {"SGenParMostrCamb", "Mostrar Cambios", NoSi, 0},
        {"SGenParAsigPondeAlta",
         "Asig. con ponderación alta",
         {{nullptr, "Indiferente"},
          {"SPrincipio", "Principio"},
          {"SFinal", "Final"},
          {"SAlternas", "Alternas"}},
         3},
        {"SGenParSesionMitadHora", "Sesiones en mitad de una hora", NoSi, 0},
        {"SGenParCambioEdifCortes", "Cambio de edificio solo en cortes", NoSi, 0},
        {"SGenMinSesProf", "Mínimo de sesiones por profesor", NoSi, 0},
    }};
    return grupos;
}

// The image list of the tree: 0 to 2 the levels No, Si, Obligatoria; 3 to 6
// where heavy subjects go (anywhere, beginning, end, alternating).
QIcon Imagen(int indice)
{
    static const struct
    {
        const char* letra;
        QColor color;
    } imagenes[] = {
        {"N", QColor(0x90, 0x90, 0x90)}, {"S", QColor(0x2E, 0x8B, 0x57)},
        {"O", QColor(0xC0, 0x39, 0x2B)}, {"?", QColor(0x90, 0x90, 0x90)},
        {"P", QColor(0x29, 0x80, 0xB9)}, {"F", QColor(0x8E, 0x44, 0xAD)},
        {"A", QColor(0xD3, 0x54, 0x00)},
    };
    // Any index past the seven images gives an empty icon.
    if (indice < 0 || indice >= static_cast<int>(std::size(imagenes)))
        return {};
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(imagenes[indice].color);
    pintor.setPen(Qt::NoPen);
    // A rounded square inset one pixel, then the white letter centred over the whole 16 by 16
    // pixmap.
    pintor.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    pintor.setPen(Qt::white);
    QFont letra = pintor.font();
    letra.setPixelSize(11);
    letra.setBold(true);
    pintor.setFont(letra);
    pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter,
                    QString::fromLatin1(imagenes[indice].letra));
    return QIcon(dibujo);
}

// -1 for null or for an option node, whose integer data converts to a digit string that matches no
// group text.
int IndiceGrupo(const QTreeWidgetItem* grupo)
{
    if (!grupo)
        return -1;
    const QString dato = grupo->data(0, Qt::UserRole).toString();
    for (int g = 0; g < static_cast<int>(std::size(GruposCondiciones)); ++g)
        if (dato.compare(QString::fromUtf8(GruposCondiciones[g]), Qt::CaseInsensitive) == 0)
            return g;
    return -1;
}

// Null when the tree lacks group g; OpcionMarcada and MarcarOpcion both accept null.
QTreeWidgetItem* GrupoDe(const QTreeWidget& arbol, int g)
{
    return GrupoCondicion(arbol, QString::fromUtf8(GruposCondiciones[g]));
}

// The levels (start, lowest) of the three-option groups.
constexpr int NivelIni[3] = {0, 0, 1};
// Option o gives the pair (NivelIni[o], NivelTope[o]): No is (0,0), Si is (0,1) and Obligatoria is
// (1,1). The sum of each pair is o again, which MostrarParametrosEnArbol uses to go back from
// levels to options.
constexpr int NivelTope[3] = {0, 1, 1};

} // namespace

void ConstruirArbolCondiciones(QTreeWidget& arbol)
{
    // Signals stay blocked while the items are created and checked, so the tree emits no item
    // signals while it is half built.
    const QSignalBlocker bloqueo(&arbol);
    arbol.clear();
    arbol.setHeaderHidden(true);
    for (int g = 0; g < static_cast<int>(Grupos().size()); ++g) {
        const Grupo& definicion = Grupos()[g];
        auto* grupo = new QTreeWidgetItem(&arbol);
        // The data text must be set before ImagenDeGrupo below, which finds the group by it.
        grupo->setData(0, Qt::UserRole, QString::fromUtf8(GruposCondiciones[g]));
        grupo->setText(0, TextoQt(Traducir(definicion.clave, definicion.texto)));
        grupo->setFlags(Qt::ItemIsEnabled);
        for (int o = 0; o < static_cast<int>(definicion.opciones.size()); ++o) {
            const Opcion& opcion = definicion.opciones[o];
            auto* hijo = new QTreeWidgetItem(grupo);
            hijo->setData(0, Qt::UserRole, o);
            hijo->setText(0, opcion.clave ? TextoQt(Traducir(opcion.clave, opcion.texto))
                                          : QString::fromUtf8(opcion.texto));
            hijo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            hijo->setCheckState(0, o == 0 ? Qt::Checked : Qt::Unchecked);
        }
        ImagenDeGrupo(grupo, 0);
    }
}

QTreeWidgetItem* GrupoCondicion(const QTreeWidget& arbol, const QString& dato)
{
    for (int k = 0; k < arbol.topLevelItemCount(); ++k) {
        QTreeWidgetItem* grupo = arbol.topLevelItem(k);
        if (grupo->data(0, Qt::UserRole).toString().compare(dato, Qt::CaseInsensitive) == 0)
            return grupo;
    }
    return nullptr;
}

int OpcionMarcada(const QTreeWidgetItem* grupo)
{
    if (!grupo)
        return -1;
    for (int o = 0; o < grupo->childCount(); ++o)
        if (grupo->child(o)->checkState(0) == Qt::Checked)
            return o;
    return -1;
}

void MarcarOpcion(QTreeWidgetItem* grupo, int opcion)
{
    if (!grupo || opcion < 0 || opcion >= grupo->childCount())
        return;
    QTreeWidget* arbol = grupo->treeWidget();
    // Blocked so that the checks toggled here emit no item signals.
    const QSignalBlocker bloqueo(arbol);
    for (int o = 0; o < grupo->childCount(); ++o)
        grupo->child(o)->setCheckState(0, o == opcion ? Qt::Checked : Qt::Unchecked);
    ImagenDeGrupo(grupo, opcion);
}

void ImagenDeGrupo(QTreeWidgetItem* grupo, int opcion)
{
    const int g = IndiceGrupo(grupo);
    // A node that is not a group, or a negative option, leaves the icon as it was.
    if (g < 0 || opcion < 0)
        return;
    grupo->setIcon(0, Imagen(Grupos()[static_cast<std::size_t>(g)].primeraImagen + opcion));
}

void LeerArbolCondiciones(QTreeWidget& arbol)
{
    auto opcion = [&arbol](int g) { return OpcionMarcada(GrupoDe(arbol, g)); };
    int o = opcion(0);
    if (o >= 0 && o < 3) {
        NivPonderIni = NivelIni[o];
        NivPonder = NivelTope[o];
    }
    o = opcion(1);
    if (o >= 0 && o < 3) {
        // Alternation uses levels 0 and 2: No is (0,0), Si is (0,2) and Obligatoria is (2,2).
        static constexpr int Ini[3] = {0, 0, 2};
        static constexpr int Tope[3] = {0, 2, 2};
        NivAlterIni = Ini[o];
        NivAlter = Tope[o];
    }
    o = opcion(2);
    if (o >= 0 && o < 3) {
        // With mode MoverMarcadas, Si gives (1,2); with PonerTodas, Si gives (0,2). No is (0,0)
        // and Obligatoria is (2,2) in any mode.
        const bool mover = ModoGenerar.find("Mover") != std::string::npos;
        NivContigIni = o == 0 ? 0 : (o == 1 ? (mover ? 1 : 0) : 2);
        NivContig = o == 0 ? 0 : 2;
    }
    o = opcion(3);
    if (o >= 0 && o < 3) {
        NivPreferIni = NivelIni[o];
        NivPrefer = NivelTope[o];
    }
    // These groups store the option index itself, and any checked option is accepted.
    if ((o = opcion(4)) >= 0)
        NivProhib = o;
    if ((o = opcion(5)) >= 0)
        MostrarCambiosOpt = o;
    o = opcion(6);
    // The option picks one character: option 2 gives 'F'.
    if (o >= 0 && o < 4)
        PondAlta = "?PFA"[o];
    if ((o = opcion(7)) >= 0)
        SesionesMitadHora = o;
    // This is read after group 7, so without half hours the value just read is overridden and the
    // tree is corrected to No.
    if (!UsarMediasHoras) {
        SesionesMitadHora = 0;
        MarcarOpcion(GrupoDe(arbol, 7), 0);
    }
    if ((o = opcion(8)) >= 0)
        EdificioCortes = o;
    if ((o = opcion(9)) >= 0)
        MinSesProfOpt = o;
}

void MostrarParametrosEnArbol(QTreeWidget& arbol)
{
    auto marcar = [&arbol](int g, int o) { MarcarOpcion(GrupoDe(arbol, g), o); };
    // (0,1) sums to 1 and checks Si; a sum above 2 is out of range and checks nothing.
    marcar(0, NivPonderIni + NivPonder);
    int o = -1;
    if (NivAlterIni == 0 && NivAlter == 0)
        o = 0;
    else if (NivAlterIni == 0 && NivAlter == 2)
        o = 1;
    else if (NivAlterIni == 2 && NivAlter == 2)
        o = 2;
    // An unmatched alternation pair checks No instead of nothing.
    marcar(1, o < 0 ? 0 : o);
    // (1,2) is what "Si" gives in the moving modes: it shows as "Si".
    o = -1;
    if (NivContigIni == 0 && NivContig == 0)
        o = 0;
    else if ((NivContigIni == 0 || NivContigIni == 1) && NivContig == 2)
        o = 1;
    else if (NivContigIni == 2 && NivContig == 2)
        o = 2;
    // With o still -1, MarcarOpcion returns at once, so the group keeps whatever it had checked.
    marcar(2, o);
    marcar(3, NivPreferIni + NivPrefer);
    // A stored value past the group's options likewise leaves its checks unchanged.
    marcar(4, NivProhib);
    marcar(5, MostrarCambiosOpt);
    // Any other value checks nothing.
    static constexpr std::string_view Lugares = "?PFA";
    // PondAlta 'A' is found at 3 and checks Alternas.
    if (const auto lugar = Lugares.find(PondAlta); lugar != std::string_view::npos)
        marcar(6, static_cast<int>(lugar));
    marcar(7, SesionesMitadHora);
    marcar(8, EdificioCortes);
    marcar(9, MinSesProfOpt);
}
