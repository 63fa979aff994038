/*
 * Implements the mouse tools and the set that drives them. TFerramentas builds each tool on its
 * action, parents it to itself, and hooks the picture's press, move and release callbacks, each
 * wrapped in Protege. A press starts a rubber-band rectangle when a rectangle tool is down and
 * starts a line when a line tool is down. A move writes the status bar and stretches the
 * rectangle. A release builds a TSoltura, reloads the shown stage, hands the release to every down
 * tool in FOrdem, and ends any line on a right release. All three mouse steps do nothing while a
 * run is in progress or the model has no mesh.
 */
#include "Ferramentas.h"

#include "Execucao.h"
#include "Guarda.h"
#include "Perguntador.h"
#include "UnidadesEscolhidas.h"
#include "VisaoMalha.h"
#include "uPlataforma.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>

namespace {

// Keeps up to six significant digits and swaps the point for the locale's decimal separator, so
// 1.25 shows as "1,25" where that separator is a comma.
QString TextoCoordenada(double v) {
    QString t = QString::number(v, 'g', 6);
    t.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
    return t;
}

// Turns a widget point into the pixel point that the model's tool helpers take.
TPonto Ponto(QPoint p) {
    return {p.x(), p.y()};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tools

TFerramenta::TFerramenta(const TJanelaFerramentas &janela, QAction *acao, TCursor cursor)
    : FJanela(janela), FAcao(acao), FCursor(cursor) {}

// A tool is down exactly when its check action is checked; no other state is kept for it.
bool TFerramenta::Ativa() const {
    return FAcao->isChecked();
}

// The action has already toggled when this runs, so its checked state is applied as it is; the set
// is then told, so that the model flags follow.
void TFerramenta::Clica() {
    Alterna(Ativa());
    if (OnAlternada)
        OnAlternada();
}

// Captura gives a cross cursor and Seta an up arrow. Tools made with Nenhum, such as the two line
// tools, never touch the cursor.
void TFerramenta::Alterna(bool ativa) {
    // Switching a tool on gives the picture its cursor; switching it off the default one.
    if (FCursor == TCursor::Nenhum)
        return;
    if (!ativa)
        FJanela.Imagem->unsetCursor();
    else
        FJanela.Imagem->setCursor(FCursor == TCursor::Captura ? Qt::CrossCursor
                                                              : Qt::UpArrowCursor);
}

TFerramentaCapturaNo::TFerramentaCapturaNo(const TJanelaFerramentas &janela, QAction *acao)
    : TFerramenta(janela, acao, TCursor::Captura) {}

// Acts on a left release only. This tool has no rectangle, so the release point is the place
// taken.
void TFerramentaCapturaNo::Solta(const TSoltura &s) {
    if (s.Esquerdo)
        CapturaNo(Modelo(), s.Ponto);
}

// Only a drag that encloses an area captures anything; a plain click does nothing with this tool.
void TFerramentaCapturaNos::Solta(const TSoltura &s) {
    if (s.Arrastou)
        CapturaNos(Modelo(), s.Retangulo);
}

TFerramentaNumeroElemento::TFerramentaNumeroElemento(const TJanelaFerramentas &janela,
                                                     QAction *acao)
    : TFerramenta(janela, acao, TCursor::Seta) {}

void TFerramentaNumeroElemento::Solta(const TSoltura &s) {
    if (!s.Esquerdo)
        return;
    // Any number below one is reported as no element under the click.
    const int e = IdentificaElemento(Modelo(), s.Ponto);
    if (e > 0)
        Perguntador().Informa(QStringLiteral("Elemento n° %1").arg(e));
    else
        Perguntador().Informa(QStringLiteral("Elemento Inexistente !"));
}

void TFerramentaCapturaArestas::Alterna(bool ativa) {
    TFerramenta::Alterna(ativa);
    FJanela.Redesenha(); // the edges show while the tool is down
}

void TFerramentaCapturaArestas::Solta(const TSoltura &s) {
    if (s.Arrastou)
        CapturaArestas(Modelo(), s.Retangulo);
}

void TFerramentaJanelaArestasEtapas::Alterna(bool ativa) {
    TFerramenta::Alterna(ativa); // not the plain capture's redraw
    Modelo().FRetanguloArestasEtapas = ativa;
    // With layers present, putting the tool down shows the last stage, whose number GetNumEtapas
    // gives.
    if (ativa && Modelo().FCamadas)
        MostraEtapa(Modelo(), Modelo().FCamadas->GetNumEtapas());
}

TFerramentaNovoSubDominio::TFerramentaNovoSubDominio(const TJanelaFerramentas &janela,
                                                     QAction *acao,
                                                     std::vector<QAction *> popupDesenho,
                                                     std::vector<QAction *> popupOutros)
    : TFerramenta(janela, acao, TCursor::Captura), FPopupDesenho(std::move(popupDesenho)),
      FPopupOutros(std::move(popupOutros)) {}

void TFerramentaNovoSubDominio::Alterna(bool ativa) {
    TFerramenta::Alterna(ativa);
    // A new drawing starts with no vertex.
    FVertices.clear();
    // While drawing, only the drawing entries show in the popup; the others come back when the
    // tool goes up.
    for (QAction *a : FPopupDesenho)
        a->setVisible(ativa);
    for (QAction *a : FPopupOutros)
        a->setVisible(!ativa);
}

void TFerramentaNovoSubDominio::Solta(const TSoltura &s) {
    if (s.Esquerdo)
        AdicionaVerticeSubDominio(Modelo(), FVertices, s.Ponto);
}

// Ignored while the tool is up or there is no mesh. Fewer than three vertices cannot bound an
// area, so the user is told and the vertices are kept for more clicks.
void TFerramentaNovoSubDominio::Fecha() {
    if (!Ativa() || !Modelo().TemMalha())
        return;
    if (FVertices.size() < 3) {
        Perguntador().Erro(QStringLiteral("O subdomínio precisa de pelo menos 3 vértices."));
        return;
    }
    FechaSubDominio(Modelo(), FVertices);
}

void TFerramentaNovoSubDominio::Cancela() {
    FVertices.clear();
    // Redraws so that the half-drawn outline disappears from the picture.
    FJanela.Redesenha();
}

TFerramentaReta::TFerramentaReta(const TJanelaFerramentas &janela, QAction *acao, bool etapas)
    : TFerramenta(janela, acao), FEtapas(etapas) {}

void TFerramentaReta::Alterna(bool ativa) {
    TFerramenta::Alterna(ativa);
    // Only the stage variant, built with etapas true, switches to the last stage when it goes
    // down.
    if (FEtapas && ativa && Modelo().FCamadas)
        MostraEtapa(Modelo(), Modelo().FCamadas->GetNumEtapas());
}

// ---------------------------------------------------------------------------------------------
// The set

TFerramentas::TFerramentas(const TJanelaFerramentas &janela, const TAcoesFerramentas &acoes,
                           QObject *pai)
    : QObject(pai), FJanela(janela) {
    setObjectName(QStringLiteral("Ferramentas"));
    auto *capturaNo = new TFerramentaCapturaNo(janela, acoes.CapturaNo);
    auto *capturaNos = new TFerramentaCapturaNos(janela, acoes.CapturaNos);
    auto *numero = new TFerramentaNumeroElemento(janela, acoes.NumeroElemento);
    auto *arestas = new TFerramentaCapturaArestas(janela, acoes.CapturaArestas);
    FJanelaEtapas = new TFerramentaJanelaArestasEtapas(janela, acoes.JanelaArestasEtapas);
    FNovoSubDominio = new TFerramentaNovoSubDominio(janela, acoes.NovoSubDominio,
                                                    acoes.PopupDesenho, acoes.PopupOutros);
    FReta = new TFerramentaReta(janela, acoes.Reta, false);
    FRetaEtapas = new TFerramentaReta(janela, acoes.RetaEtapas, true);
    // FOrdem holds only the tools with a release step of their own. The two line tools are kept
    // out of it: their work is done by Pressiona and by the right release in Solta.
    FOrdem = {capturaNo, capturaNos, numero, arestas, FJanelaEtapas, FNovoSubDominio};
    FTodas = FOrdem;
    FTodas.push_back(FReta);
    FTodas.push_back(FRetaEtapas);
    // Parenting to the set deletes the tools along with it.
    for (TFerramenta *f : FTodas)
        f->setParent(this);
    // The line and stage-rectangle flags follow the buttons.
    for (TFerramenta *f :
         {static_cast<TFerramenta *>(FJanelaEtapas), static_cast<TFerramenta *>(FRetaEtapas),
          static_cast<TFerramenta *>(FReta)})
        f->OnAlternada = [this] { AtualizaModos(); };

    toolbRetaPerpendicular = acoes.RetaPerpendicular;
    toolbRetaHorizontal = acoes.RetaHorizontal;
    chkFixo = acoes.Fixo;
    // The lambda receives the new checked state; Protege keeps a failure of FixaSubDominio from
    // escaping the slot.
    connect(chkFixo, &QCheckBox::clicked, this,
            [this](bool b) { Protege([&] { FixaSubDominio(*FJanela.Modelo, b); }); });

    TVisaoMalha *imagem = janela.Imagem;
    FImagem = imagem;
    // The rubber band is a child of the picture, so its geometry is in the same widget coordinates
    // as the mouse events.
    FBanda = new QRubberBand(QRubberBand::Rectangle, imagem);
    imagem->OnMousePress = [this](QMouseEvent *e) {
        Protege([&] { Pressiona(e->position().toPoint(), e->button()); });
    };
    imagem->OnMouseMove = [this](QMouseEvent *e) {
        Protege([&] { Move(e->position().toPoint()); });
    };
    imagem->OnMouseRelease = [this](QMouseEvent *e) {
        Protege([&] { Solta(e->position().toPoint(), e->button()); });
    };
}

TFerramentas::~TFerramentas() {
    // The window may be half gone (its picture is deleted before its other children).
    if (FImagem) {
        // Clearing the callbacks stops the picture from calling into a deleted set. If the picture
        // went first, the QPointer is already null.
        FImagem->OnMousePress = nullptr;
        FImagem->OnMouseMove = nullptr;
        FImagem->OnMouseRelease = nullptr;
    }
}

// Searches all eight tools; returns null for an action that belongs to none of them.
TFerramenta *TFerramentas::Ferramenta(const QAction *acao) const {
    for (TFerramenta *f : FTodas)
        if (f->Acao() == acao)
            return f;
    return nullptr;
}

bool TFerramentas::SelecaoRetangulo() const {
    for (const TFerramenta *f : FOrdem)
        if (f->UsaRetangulo() && f->Ativa())
            return true;
    return false;
}

bool TFerramentas::DefineReta() const {
    return FReta->Ativa() || FRetaEtapas->Ativa();
}

bool TFerramentas::RetaVertical() const {
    return toolbRetaPerpendicular->isChecked();
}

bool TFerramentas::RetaHorizontal() const {
    return toolbRetaHorizontal->isChecked();
}

void TFerramentas::AtualizaModos() {
    TModelo &m = *FJanela.Modelo;
    // Both flags are read from the action states, so they stay correct whichever button was
    // clicked.
    m.FDefineReta = DefineReta();
    m.FRetanguloArestasEtapas = FJanelaEtapas->Ativa();
    // A right click ends the line instead of opening the popup.
    FJanela.Imagem->setContextMenuPolicy(m.FDefineReta ? Qt::PreventContextMenu
                                                       : Qt::CustomContextMenu);
}

void TFerramentas::Pressiona(QPoint p, Qt::MouseButton botao) {
    if (ExecucaoEmCurso() || botao != Qt::LeftButton || !FJanela.Modelo->TemMalha())
        return;
    const TPonto pt = Ponto(p);
    // One press can start a rectangle and a line together when tools of both kinds are down.
    if (SelecaoRetangulo()) {
        FInicioArraste = pt;
        FArrastando = true;
        // Starts as an empty rectangle at the press point until the first move stretches it.
        FRetangulo = Normaliza(pt, pt);
        FBanda->setGeometry(QRect(p, QSize()));
        FBanda->show();
    }
    if (DefineReta()) {
        IniciaReta(*FJanela.Modelo, pt);
        FJanela.Imagem->update();
    }
}

void TFerramentas::Move(QPoint p) {
    TModelo &m = *FJanela.Modelo;
    if (ExecucaoEmCurso() || !m.TemMalha() || !m.Plot())
        return;
    const TPonto pt = Ponto(p);
    const TPontoReal w = PontoMundo(m, pt);
    const TFatoresUnidades &f = m.Fatores();
    // The world point is turned from metres into the chosen length unit before it is shown in
    // panel 3.
    FJanela.SetStatus(3, QStringLiteral("X = %1, Y = %2 ")
                                 .arg(TextoCoordenada(ComprimentoDeMetros(f, w.X)),
                                      TextoCoordenada(ComprimentoDeMetros(f, w.Y))) +
                             SimboloUnidade(TGrandeza::Comprimento));
    // Panel 2 is written only over an element, so its last text remains when the cursor leaves the
    // mesh.
    if (const int e = ElementoSobCursor(m, pt))
        FJanela.SetStatus(2, QStringLiteral("Elemento: %1").arg(e));
    if (FArrastando) {
        FRetangulo = Normaliza(FInicioArraste, pt);
        FBanda->setGeometry(QRect(QPoint(FRetangulo.Esquerda, FRetangulo.Topo),
                                  QPoint(FRetangulo.Direita, FRetangulo.Base)));
    }
}

void TFerramentas::Solta(QPoint p, Qt::MouseButton botao) {
    TModelo &m = *FJanela.Modelo;
    if (ExecucaoEmCurso() || !m.TemMalha())
        return;
    TSoltura s;
    s.Ponto = Ponto(p);
    s.Esquerdo = botao == Qt::LeftButton;
    s.Direito = botao == Qt::RightButton;
    // A rectangle without area is a click: an edge-on rectangle would hold every node.
    s.Arrastou = FArrastando && s.Esquerdo && FRetangulo.Direita > FRetangulo.Esquerda &&
                 FRetangulo.Base > FRetangulo.Topo;
    s.Retangulo = FRetangulo;
    FBanda->hide();
    FArrastando = false;
    // Clears the drag state before the tools run, so a tool that fails cannot leave a rectangle
    // hanging for the next press.
    FRetangulo = TRetangulo{};
    // The tools work on the mesh of the stage shown, not on the empty one a run left.
    if (FJanela.CarregaEtapa)
        FJanela.CarregaEtapa();
    for (TFerramenta *f : FOrdem)
        if (f->Ativa())
            f->Solta(s);
    // A right release ends the line, forced vertical or horizontal by the two toggles.
    if (DefineReta() && s.Direito)
        TerminaReta(m, s.Ponto, RetaVertical(), RetaHorizontal());
    FJanela.Imagem->update();
}

void TFerramentas::SubDominioAnterior() {
    // setChecked does not emit clicked, so showing the neighbour's fixed state does not call
    // FixaSubDominio again.
    chkFixo->setChecked(SubDominioVizinho(*FJanela.Modelo, -1));
}

void TFerramentas::SubDominioPosterior() {
    chkFixo->setChecked(SubDominioVizinho(*FJanela.Modelo, +1));
}

void TFerramentas::EliminaSubDominios() {
    // The subdomains are released only after the user confirms.
    if (Perguntador().ConfirmaOk(QStringLiteral("Destruir os subdomínios?")))
        FJanela.Modelo->LiberaSubDominios();
}

void TFerramentas::EtapaAnterior() {
    // Steps one stage back; EtapaPosterior steps one forward.
    EtapaVizinha(*FJanela.Modelo, -1);
}

void TFerramentas::EtapaPosterior() {
    EtapaVizinha(*FJanela.Modelo, +1);
}

void TFerramentas::CamadaAbaixo() {
    // Steps one layer down; CamadaAcima steps one layer up.
    CamadaVizinha(*FJanela.Modelo, -1);
}

void TFerramentas::CamadaAcima() {
    CamadaVizinha(*FJanela.Modelo, +1);
}
