/*
 * Keeps the domain mesh, its subdomains and the layered model with its stages, and builds the
 * thermal and stress analyses over whichever mesh is current. A domain comes in through
 * CriaDominio, AbreDominio or ImportaMalha, and InstalaMalha first drops the whole previous model.
 * GeraMalha and GeraMalhaEtapa generate into a copy and replace the current mesh only when the
 * generator yields elements. CriaAnalises then registers copies of the subdomains with both
 * analyses. The analyses refer to meshes and subdomain copies, so LiberaAnalises runs before
 * either is replaced. Pointers published in the shared Estado() record into this model's members
 * are cleared whenever their owner goes.
 */
#include "Modelo.h"

#include "uEstadoInterface.h"

#include <cstdio>

// Opens the progress display for the life of a scope, so it closes on every path.
class TModelo::TProgressoAberto {
public:
    TProgressoAberto(IProgressoModelo *p, const std::string &titulo) : p_(p) {
        if (p_)
            p_->Abre(titulo);
    }
    ~TProgressoAberto() {
        if (p_)
            p_->Fecha();
    }
    TProgressoAberto(const TProgressoAberto &) = delete;
    TProgressoAberto &operator=(const TProgressoAberto &) = delete;

private:
    // Not owned, and may be null, in which case opening and closing do nothing.
    IProgressoModelo *p_;
};

namespace {

// The domain encloses an area the drawing can map: three vertices and an extent in x and y.
bool DominioValido(TMalha &m) {
    // Fewer than three vertices or edges is refused before the limits are computed.
    if (m.GetNumVertices() < 3 || m.GetNumArestas() < 3)
        return false;
    m.CalculaLimites();
    // Strict comparisons: collinear vertices such as (0,0),(1,0),(2,0) give YMax == YMin and the
    // domain is refused.
    return m.GetXMax() > m.GetXMin() && m.GetYMax() > m.GetYMin();
}

// With no caption handler set in the shared state, the caption text is dropped.
void Titulo(const std::string &texto) {
    if (Estado().SetTitulo)
        Estado().SetTitulo(texto);
}

} // namespace

// The callback captures this, which is why the destructor clears it before the model goes away.
TModelo::TModelo(TCanvas *imagem) : FImagem(imagem) {
    // The mesh file reader writes the settings it brings into the engine-facing record.
    Estado().ConfiguracaoMalha.OnAlteracao = [this] {
        if (OnAjustesMalha)
            OnAjustesMalha(AjustesMalha());
    };
}

TModelo::~TModelo() {
    LiberaModelo();
    Estado().ConfiguracaoMalha.OnAlteracao = nullptr;
    // Clears the shared pointer only while it still points at this model's object, so a pointer
    // set by another owner stays.
    if (FPesoProprio && Estado().FPesoProprio == FPesoProprio.get())
        Estado().FPesoProprio = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TModelo::LiberaAnalises() {
    // The analyses refer to the subdomain copies and to the meshes: they go first.
    FAnaliseTensional.reset();
    // FAnalise goes after the stress run and before the subdomain copies it refers to.
    FAnalise.reset();
    FSubDominiosAnalise.clear();
    FVinculos.clear();
    DadosTensionais = false;
    // With these flags cleared, DadoFaltanteTermica reports the time and material as missing until
    // they are set again for the new analyses.
    TempoDefinido = TempoTensionalDefinido = MaterialDefinido = false;
    TemperaturaInicial = 0.0;
    TEstadoInterface &e = Estado();
    // This pointed into FAnalise's initial temperature vector (set in CriaAnalises), which no
    // longer exists.
    e.FTemperaturasIniciais = nullptr;
    if (e.FTemperaturasCamadas == &FTemperaturasCamadas)
        e.FTemperaturasCamadas = nullptr;
    e.FluenciaAtiva = false;
}

void TModelo::LiberaModelo() {
    // Analyses go first because they refer to the meshes and subdomains released below.
    LiberaAnalises();
    FPlotCamadas.reset();
    FPlot.reset();
    FCamadas.reset();
    FSubDominios.clear();
    // FMalha does not own its mesh; it points either at FMalhaDominio or at a stage mesh, so it is
    // cleared before its owner is reset.
    FMalha = nullptr;
    FMalhaDominio.reset();
    FNosSelecionados = TVetorInteiro();
    FArestasSelecionadas = TVetorInteiro();
    FTemperaturasCamadas = TVetor();
    FModo = 0;
    // Current subdomain, stage, material and captured node indexes are 1-based, so 1 is their
    // start value.
    FSubDominioAtual = 1;
    FEtapaAtual = 1;
    FNumEtapas = 0;
    FMaterialAtual = 1;
    FNoCapturado = 1;
    FElementoCapturado = 0;
    FNoCursor = TNo(1, 0.0, 0.0);
    ArquivoDominio.clear();
}

// Takes ownership of the mesh as the new domain after dropping the entire previous model, and
// gives it a fresh plot with the current layer settings.
void TModelo::InstalaMalha(std::unique_ptr<TMalha> malha) {
    LiberaModelo();
    FMalhaDominio = std::move(malha);
    FMalha = FMalhaDominio.get();
    FPlot = std::make_unique<TMalhaPlot>(FImagem, FMalha);
    FPlot->SetLayerArestas(Desenho.LayerArestas);
    FPlot->SetLayerElementos(Desenho.LayerElementos);
    FPlot->SetLayerNos(Desenho.LayerNos);
    FModo = 0;
}

void TModelo::CriaDominio(std::span<const TNo> vertices) {
    auto malha = TMalha::CreatePoligono(vertices);
    if (!DominioValido(*malha))
        throw Exception("Domínio inválido: os vértices não delimitam uma área.");
    // Validation comes first, so an invalid polygon leaves the current model untouched.
    InstalaMalha(std::move(malha));
    // When the generator refuses, the polygon stays installed as an unmeshed domain.
    RefazMalha();
}

void TModelo::InstalaMalhaLida(std::unique_ptr<TMalha> malha, const std::string &arquivo) {
    InstalaMalha(std::move(malha));
    // Set after InstalaMalha, because LiberaModelo inside it clears ArquivoDominio.
    ArquivoDominio = arquivo;
    LimpaDesenho();
    FPlot->Desenha();
    // After the full drawing, each edge from 1 to GetNumArestas is drawn again.
    for (int i = 1; i <= FMalha->GetNumArestas(); ++i)
        FPlot->DesenhaAresta(i, false);
}

void TModelo::AbreDominio(const std::string &arquivo) {
    std::unique_ptr<TMalha> malha = TMalha::CreateDeArquivo(arquivo);
    if (!DominioValido(*malha))
        throw EInOutError(arquivo + ": não é um arquivo de domínio");
    InstalaMalhaLida(std::move(malha), arquivo);
}

// Reading the file writes its settings into the shared record, which calls OnAjustesMalha through
// the constructor's callback.
void TModelo::ImportaMalha(const std::string &arquivo) {
    const TAjustesMalha antes = AjustesMalha();
    // The mesh is read into a separate object, so a failed read leaves the current model as it
    // was.
    auto malha = std::make_unique<TMalha>(2, 2);
    try {
        malha->LeMalhaCompleta(arquivo, Estado().ConfiguracaoMalha);
        if (!DominioValido(*malha))
            throw EInOutError(arquivo + ": não é um arquivo de malha");
    } catch (...) {
        // On any failure, the settings from before the read are written back and reported again,
        // and the exception continues unchanged.
        GuardaAjustesMalha(antes);
        if (OnAjustesMalha)
            OnAjustesMalha(antes);
        throw;
    }
    InstalaMalhaLida(std::move(malha), arquivo);
}

namespace {

const char *const kMalhaVazia = "A malha mostrada não tem nós: nada foi salvo.";
const char *const kMalhaSemElementos = "A malha mostrada não tem elementos: nada foi salvo.";

} // namespace

// An empty string means saving may go ahead; with no mesh it is also empty, and SalvaMalha then
// returns false instead of throwing.
std::string TModelo::RecusaSalvarMalha() const {
    if (!FMalha)
        return {};
    if (FMalha->GetNumNos() == 0)
        return kMalhaVazia;
    if (FMalha->GetNumElementos() == 0)
        return kMalhaSemElementos;
    return {};
}

// Returns false with no mesh, throws the refusal text for a mesh without nodes or elements, and
// returns true after writing.
bool TModelo::SalvaMalha(const std::string &arquivo) const {
    if (!FMalha)
        return false;
    if (const std::string recusa = RecusaSalvarMalha(); !recusa.empty())
        throw EInOutError(recusa);
    FMalha->SalvaMalha(arquivo, Estado().ConfiguracaoMalha);
    return true;
}

bool TModelo::GeraMalha() {
    if (!FMalha)
        return false;
    // The settings are taken once, before generation; the domain branch uses this snapshot's Nx
    // and Ny.
    const TAjustesMalha ajustes = AjustesMalha();
    // Closes the progress display on every return, including the false ones and exceptions.
    TProgressoAberto progresso(Progresso, "Gerando Malha...");
    auto avanca = [this](TMalha *) {
        if (Progresso)
            Progresso->Avanca();
    };
    auto faixa = [this](TMalha *, int n) {
        if (Progresso)
            Progresso->DefineFaixa(n);
    };
    // Layered mode with a valid current stage regenerates that stage; otherwise only the domain
    // mesh can be regenerated.
    if (FModo == 1 && FCamadas && EtapaAtual()) {
        std::unique_ptr<TMalha> nova = GeraMalhaEtapa(FEtapaAtual, avanca, faixa);
        // A refused stage leaves the stage, the analyses and FMalha unchanged.
        if (!nova)
            return false;
        // The analyses refer to the stage meshes being replaced: they go first.
        LiberaAnalises();
        InstalaMalhaEtapa(FEtapaAtual, *nova);
        // FMalha is read back from the stage because nova is a local copy that is destroyed when
        // the function returns.
        FMalha = EtapaAtual()->GetMalha();
        if (FPlotCamadas)
            FPlotCamadas->SetMalha(FMalha);
    } else {
        // Refused when the shown mesh is not the domain mesh.
        if (FMalha != FMalhaDominio.get())
            return false;
        // Generated beside the current mesh, which stays when the generator refuses.
        auto nova = TMalha::CreateCopia(*FMalha);
        // The ignored flag is copied onto the copy edge by edge, relying on both meshes numbering
        // their edges alike.
        for (int a = 1; a <= nova->GetNumArestas(); ++a)
            nova->GetAresta(a)->SetIgnorada(FMalha->GetAresta(a)->Ignorada);
        nova->NomeArquivo = FMalha->NomeArquivo;
        nova->ConsideraInternas = FMalha->ConsideraInternas;
        nova->Nx = ajustes.Nx;
        nova->Ny = ajustes.Ny;
        nova->SetOnProgresso(avanca);
        nova->SetOnDivisoes(faixa);
        nova->GeraMalha(Estado().ConfiguracaoMalha);
        // Callbacks are cleared so that later use of this mesh does not report to the progress
        // display.
        nova->SetOnProgresso(nullptr);
        nova->SetOnDivisoes(nullptr);
        // A generation with no elements counts as a refusal, and the current mesh and analyses
        // stay.
        if (nova->GetNumElementos() == 0)
            return false;
        // The old domain mesh is destroyed by the assignment below, so the analyses that refer to
        // it go first.
        LiberaAnalises();
        FMalhaDominio = std::move(nova);
        FMalha = FMalhaDominio.get();
        if (FPlot)
            FPlot->SetMalha(FMalha);
    }
    char texto[96];
    // For 120 elements and 81 nodes the caption reads "120  Elementos    81  Nós"; snprintf
    // truncates anything beyond 95 characters.
    std::snprintf(texto, sizeof texto, "%d  Elementos    %d  Nós", FMalha->GetNumElementos(),
                  FMalha->GetNumNos());
    Titulo(texto);
    return true;
}

// Returns null without layers, for k outside 1..GetNumEtapas, or when generation yields no
// elements.
std::unique_ptr<TMalha> TModelo::GeraMalhaEtapa(int k, TMalha::TEventoProgresso progresso,
                                                TMalha::TEventoDivisoes divisoes) {
    if (!FCamadas || k < 1 || k > FCamadas->GetNumEtapas())
        return nullptr;
    const TConfiguracaoMalha &c = Estado().ConfiguracaoMalha;
    FCamadas->SetNx(c.Nx);
    FCamadas->SetNy(c.Ny);
    // The stage's own mesh is copied, so it stays unchanged until InstalaMalhaEtapa.
    auto nova = TMalha::CreateCopia(*FCamadas->GetEtapa(k)->GetMalha());
    nova->Nx = c.Nx;
    nova->Ny = c.Ny;
    nova->SetOnProgresso(std::move(progresso));
    nova->SetOnDivisoes(std::move(divisoes));
    nova->GeraMalha(c);
    nova->SetOnProgresso(nullptr);
    nova->SetOnDivisoes(nullptr);
    if (nova->GetNumElementos() == 0)
        return nullptr;
    return nova;
}

void TModelo::InstalaMalhaEtapa(int k, const TMalha &malha) {
    FCamadas->InstalaMalhaEtapa(k, malha, Estado().ConfiguracaoMalha);
}

// The index i is 1-based. The copy is rebuilt from the vertex coordinates, and Interna flags are
// carried over only for edge numbers present in both meshes.
std::unique_ptr<TDominio> TModelo::CopiaSubDominio(int i) const {
    const TMalha &m = *FSubDominios[std::size_t(i - 1)]->GetMalha();
    std::vector<TNo> pontos;
    for (int v = 1; v <= m.GetNumVertices(); ++v)
        pontos.emplace_back(v, m.GetVertice(v)->X, m.GetVertice(v)->Y);
    auto d = TDominio::CreateMalha(pontos);
    TMalha &c = *d->GetMalha();
    for (int a = 1; a <= m.GetNumArestas() && a <= c.GetNumArestas(); ++a)
        c.GetAresta(a)->SetInterna(m.GetAresta(a)->Interna);
    c.SetConsideraInternas(m.ConsideraInternas);
    return d;
}

void TModelo::CriaAnalises() {
    LiberaAnalises();
    // The layered run receives each layer's placement temperature and the zone count; the plain
    // run works on FMalha.
    if (FModo == 1 && FCamadas) {
        auto termica = std::make_unique<TAnaliseCamadas>(FCamadas.get());
        for (int i = 1; i <= FTemperaturasCamadas.GetTamanho(); ++i)
            termica->SetTemperaturaCamada(i, FTemperaturasCamadas[i]);
        FAnalise = std::move(termica);
        FAnaliseTensional = std::make_unique<TAnaliseCamadasTensional>(FCamadas.get());
        FAnaliseTensional->SetNumCamadasLeis(FCamadas->GetNumZonas());
    } else {
        FAnalise = std::make_unique<TAnalise>(FMalha);
        FAnaliseTensional = std::make_unique<TAnaliseTensional>(FMalha);
        // Published for the rest of the program and withdrawn by LiberaAnalises.
        Estado().FTemperaturasIniciais = &FAnalise->GetVetorTemperaturasIniciais();
    }
    InstalaSolver();
    // Copy i is registered at index i with both analyses. FSubDominiosAnalise owns the copies,
    // which is why the analyses are reset before that list is cleared.
    for (int i = 1; i <= GetNumSubDominios(); ++i) {
        FSubDominiosAnalise.push_back(CopiaSubDominio(i));
        FAnalise->SetSubDominio(i, FSubDominiosAnalise.back().get());
        FAnaliseTensional->SetSubDominio(i, FSubDominiosAnalise.back().get());
    }
}

// When generation is refused, the analyses and the drawing are left as they were.
bool TModelo::RefazMalha() {
    if (!GeraMalha())
        return false;
    CriaAnalises();
    AplicaCores();
    return true;
}

// Both plots, when present, take the layer settings before the redraw.
void TModelo::AplicaCores() {
    for (TMalhaPlot *p :
         {static_cast<TMalhaPlot *>(FPlot.get()), static_cast<TMalhaPlot *>(FPlotCamadas.get())})
        if (p) {
            p->SetLayerArestas(Desenho.LayerArestas);
            p->SetLayerElementos(Desenho.LayerElementos);
            p->SetLayerNos(Desenho.LayerNos);
        }
    DesenhaMalha();
}

bool TModelo::CriaCamadas(const std::vector<TLinhaCamada> &linhas) {
    // Refuses with false, changing nothing, when there is no domain or no layer lines.
    if (!FMalhaDominio || linhas.empty())
        return false;
    // Layers that cannot give a stage are refused before anything changes.
    if (FSubDominios.empty())
        throw Exception("Não há subdomínios: desenhe ao menos um subdomínio antes de criar as "
                        "camadas.");
    FMalhaDominio->CalculaLimites();
    // CalculaLimites refreshes the limits first. With a base at y = 0, a first elevation of 0 is
    // refused.
    if (!(linhas.front().Elevacao > FMalhaDominio->GetYMin()))
        throw Exception("A elevação da primeira camada deve ficar acima da base do domínio.");
    const int n = int(linhas.size());
    TVetor elevacoes(n);
    for (int i = 1; i <= n; ++i)
        elevacoes[i] = linhas[std::size_t(i - 1)].Elevacao;

    // The previous layered model and everything built on it go first.
    LiberaAnalises();
    FPlotCamadas.reset();
    FCamadas.reset();
    FMalha = FMalhaDominio.get();
    if (FPlot)
        FPlot->SetMalha(FMalha);

    FCamadas = std::make_unique<TCamadas>(*FMalhaDominio, elevacoes);
    {
        // The progress display closes when this block ends, even if DefineCamadas throws.
        TProgressoAberto progresso(Progresso, "Gerando Subdomínios...");
        FCamadas->SetOnInicio([this](int k) {
            if (Progresso)
                Progresso->DefineFaixa(k);
        });
        FCamadas->SetOnProgresso([this](TCamadas *) {
            if (Progresso)
                Progresso->Avanca();
        });
        std::vector<TDominio *> subs;
        for (auto &s : FSubDominios)
            subs.push_back(s.get());
        FCamadas->DefineCamadas(subs);
        FCamadas->SetOnInicio(nullptr);
        FCamadas->SetOnProgresso(nullptr);
    }
    FPlotCamadas = std::make_unique<TMalhaPlotCamadas>(FImagem, FCamadas.get());
    for (int i = 1; i <= n; ++i)
        FCamadas->GetEtapa(i)->SetInstanteInicial(linhas[std::size_t(i - 1)].Instante);
    // A stage ends when the next one starts; instants 0, 24 and 48 give stage 1 [0,24] and stage 2
    // [24,48], and stage 3 gets no end here.
    for (int i = 1; i < n; ++i)
        FCamadas->GetEtapa(i)->SetInstanteFinal(FCamadas->GetEtapa(i + 1)->InstanteInicial);
    FNumEtapas = n;
    FEtapaAtual = 1;
    FMaterialAtual = 1;
    FTemperaturasCamadas = TVetor(n);
    for (int i = 1; i <= n; ++i)
        FTemperaturasCamadas[i] = linhas[std::size_t(i - 1)].Temperatura;
    // Set before CriaAnalises so that it takes the layered branch.
    FModo = 1;
    CriaAnalises();
    // Runs after CriaAnalises, so the copies registered with the analyses are of the undivided
    // subdomains.
    for (auto &s : FSubDominios)
        for (int i = 1; i <= n; ++i)
            s->DivideNaElevacao(elevacoes[i]);
    AplicaCores();
    return true;
}

int TModelo::AdicionaSubDominio(const std::vector<int> &vertices) {
    // Vertices are 1-based domain vertex numbers. Fewer than three, or any number out of range,
    // returns 0 before anything changes.
    if (!FMalhaDominio || vertices.size() < 3)
        return 0;
    const TMalha &dominio = *FMalhaDominio;
    std::vector<TNo> pontos;
    for (int v : vertices) {
        if (v < 1 || v > dominio.GetNumVertices())
            return 0;
        // Points are renumbered 1, 2, … in the order given.
        pontos.emplace_back(int(pontos.size()) + 1, dominio.GetVertice(v)->X,
                            dominio.GetVertice(v)->Y);
    }
    auto sub = TDominio::CreateMalha(pontos);
    TMalha &ms = *sub->GetMalha();
    int internas = 0;
    for (int a = 1; a <= ms.GetNumArestas(); ++a) {
        const TAresta &s = *ms.GetAresta(a);
        for (int d = 1; d <= dominio.GetNumArestas(); ++d) {
            const TAresta &e = *dominio.GetAresta(d);
            // A domain edge matches only with exactly equal endpoints in the same direction; a
            // reversed edge does not match and keeps the subdomain edge's own Interna.
            if (e.No1->X == s.No1->X && e.No1->Y == s.No1->Y && e.No2->X == s.No2->X &&
                e.No2->Y == s.No2->Y) {
                ms.GetAresta(a)->SetInterna(e.Interna);
                break;
            }
        }
        if (ms.GetAresta(a)->Interna)
            ++internas;
    }
    // A subdomain whose every edge is internal considers its internal edges.
    if (internas == ms.GetNumArestas())
        ms.SetConsideraInternas(true);
    FSubDominios.push_back(std::move(sub));
    const int k = GetNumSubDominios();
    // Without analyses, RefazMalha builds them from every subdomain; otherwise only the new copy
    // is appended at index k.
    if (!FAnalise) {
        RefazMalha(); // makes the analyses with every subdomain, this one included
    } else {
        FSubDominiosAnalise.push_back(CopiaSubDominio(k));
        FAnalise->SetSubDominio(k, FSubDominiosAnalise.back().get());
        FAnaliseTensional->SetSubDominio(k, FSubDominiosAnalise.back().get());
    }
    FSubDominioAtual = k;
    if (TMalhaPlot *p = Plot())
        p->DesenhaPoligono(pontos);
    return k;
}

void TModelo::LiberaSubDominios() {
    // The analyses' lists go too: their elements fall back on the domain.
    if (FAnalise)
        FAnalise->LiberaSubDominios();
    if (FAnaliseTensional)
        FAnaliseTensional->LiberaSubDominios();
    FSubDominiosAnalise.clear();
    FSubDominios.clear();
    FSubDominioAtual = 1;
    AtualizaFluenciaAtiva();
}

// ---------------------------------------------------------------------------------------------
// Settings

TAjustesMalha TModelo::AjustesMalha() const {
    const TConfiguracaoMalha &c = Estado().ConfiguracaoMalha;
    return {c.Nx, c.Ny, c.Exponencial, c.PorDmax, c.Dmax};
}

void TModelo::GuardaAjustesMalha(const TAjustesMalha &ajustes) {
    TConfiguracaoMalha &c = Estado().ConfiguracaoMalha;
    c.Nx = ajustes.Nx;
    c.Ny = ajustes.Ny;
    c.Exponencial = ajustes.Exponencial;
    c.PorDmax = ajustes.PorDmax;
    c.Dmax = ajustes.Dmax;
}

void TModelo::LeConfiguracaoMalha(const TAjustesMalha &ajustes,
                                  const TConfiguracaoDesenho &desenho) {
    // Settings are stored even when no mesh exists.
    GuardaAjustesMalha(ajustes);
    const TConfiguracaoMalha &c = Estado().ConfiguracaoMalha;
    Desenho = desenho;
    if (!FMalha)
        return;
    if (FModo == 1 && FCamadas) {
        FCamadas->SetNx(c.Nx);
        FCamadas->SetNy(c.Ny);
        // In layered mode, FMalha moves to the current stage's mesh only when that mesh has nodes;
        // otherwise it stays where it was.
        if (TDominio *e = EtapaAtual(); e && e->GetMalha() && e->GetMalha()->GetNumNos() > 0)
            FMalha = e->GetMalha();
    } else {
        FMalha->Nx = c.Nx;
        FMalha->Ny = c.Ny;
    }
    // Only the domain plot is rebound here; DesenhaMalha rebinds whichever plot is active.
    if (FPlot && FModo == 0)
        FPlot->SetMalha(FMalha);
    AplicaCores();
}

// ---------------------------------------------------------------------------------------------
// Drawing

TMalhaPlot *TModelo::Plot() const {
    // Layered mode uses the layers plot when it exists, and otherwise falls back to the domain
    // plot.
    if (FModo == 1 && FPlotCamadas)
        return FPlotCamadas.get();
    return FPlot.get();
}

void TModelo::LimpaDesenho() {
    // Without a canvas, nothing is cleared or drawn.
    if (!FImagem)
        return;
    FImagem->Brush.Color = Desenho.CorFundo;
    FImagem->Brush.Style = TBrushStyle::bsSolid;
    FImagem->FillRect(0, 0, FImagem->Largura(), FImagem->Altura());
}

void TModelo::DesenhaMalha() {
    LimpaDesenho();
    TMalhaPlot *p = Plot();
    if (!p || !FMalha)
        return;
    p->SetMalha(FMalha);
    FMalha->CalculaLimites();
    // After clearing, a mesh with no extent in x or in y draws nothing more.
    if (!(FMalha->GetXMax() > FMalha->GetXMin() && FMalha->GetYMax() > FMalha->GetYMin()))
        return; // nothing with an extent to draw
    p->Desenha();
    p->SetMostraElementos(Opcoes.Elementos);
    p->SetMostraNumElementos(Opcoes.Elementos && Opcoes.NumElementos);
    p->DesenhaElementos();
    p->SetMostraContornos(Opcoes.Contornos);
    p->DesenhaContornos();
    p->SetMostraNos(Opcoes.Nos);
    p->SetMostraNumNos(Opcoes.Nos && Opcoes.NumNos);
    p->DesenhaNos();
    // An unmeshed domain shows its edges.
    p->SetMostraArestas(Opcoes.Arestas || FMalha->GetNumElementos() == 0);
    p->DesenhaTodasArestas();
    DesenhaVinculos(*p);
}

// ---------------------------------------------------------------------------------------------
// Queries

TDominio *TModelo::SubDominioAtual() const {
    // Null without analyses or for an index outside either list; otherwise the analysis's copy is
    // returned, not the FSubDominios entry.
    if (!FAnalise || FSubDominioAtual < 1 || FSubDominioAtual > GetNumSubDominios() ||
        FSubDominioAtual > FAnalise->GetNumSubDominios())
        return nullptr;
    return FAnalise->GetSubDominio(FSubDominioAtual);
}

TDominio *TModelo::CamadaAtual() const {
    // FMaterialAtual is a 1-based zone index into the layered model.
    if (!FCamadas || FMaterialAtual < 1 || FMaterialAtual > FCamadas->GetNumZonas())
        return nullptr;
    return FCamadas->GetSubDominio(FMaterialAtual);
}

TDominio *TModelo::EtapaAtual() const {
    if (!FCamadas || FEtapaAtual < 1 || FEtapaAtual > FCamadas->GetNumEtapas())
        return nullptr;
    return FCamadas->GetEtapa(FEtapaAtual);
}

// ---------------------------------------------------------------------------------------------
// Data a run cannot do without

std::string TModelo::DadoFaltanteTermica() const {
    // An empty string means nothing is missing, including when no analysis exists. Checks run in
    // order: time, materials, then ranges.
    if (!FAnalise)
        return {};
    if (!TempoDefinido)
        return "Falta o tempo da análise: use \"Configurações\" > \"Tempo\".";
    const std::string material = "\" > \"Material\".";
    // In layered mode every zone needs a material, and MaterialDefinido is not consulted.
    if (FModo == 1 && FCamadas) {
        for (int z = 1; z <= FCamadas->GetNumZonas(); ++z)
            if (!FCamadas->GetSubDominio(z)->GetMaterial())
                return "Falta o material do subdomínio " + std::to_string(z) +
                       ": escolha-o com os botões \"Material\" da página \"Camadas\" e use "
                       "\"Configurações" +
                       material;
        return DadoForaDaFaixa(false);
    }
    if (!MaterialDefinido)
        return "Falta o material: use \"Configurações" + material;
    // With one subdomain the domain's material serves it.
    if (FSubDominiosAnalise.size() >= 2)
        for (std::size_t i = 0; i < FSubDominiosAnalise.size(); ++i)
            if (!FSubDominiosAnalise[i]->GetMaterial())
                return "Falta o material do subdomínio " + std::to_string(i + 1) +
                       ": escolha-o com \"SubDomínio Anterior\" ou \"SubDomínio Posterior\" "
                       "(página \"Domínio\") e use \"Configurações" +
                       material;
    // Only reached once the time and all materials are present.
    return DadoForaDaFaixa(false);
}

std::string TModelo::DadoFaltanteTensional() const {
    if (!FAnaliseTensional)
        return {};
    // The stress run first requires everything the thermal run does.
    if (std::string falta = DadoFaltanteTermica(); !falta.empty())
        return falta;
    if (!TempoTensionalDefinido)
        return "Falta o tempo da análise: use \"Configurações\" > \"Tempo\".";
    if (std::string fora = DadoForaDaFaixa(true); !fora.empty())
        return fora;
    const std::string captura = "capture os nós a apoiar com \"Captura nós\" (página \"Nós\") e "
                                "use \"Vínculos\" (página \"Tensão\").";
    // A stage counts as supported when it has a support record with at least one node.
    auto temApoios = [this](int etapa) {
        const TPrescricoes *p = FAnaliseTensional->GetApoios(etapa);
        return p && p->Nos.GetTamanho() > 0;
    };
    // In layered mode every stage needs supports.
    if (FModo == 1 && FCamadas) {
        for (int k = 1; k <= FCamadas->GetNumEtapas(); ++k)
            if (!temApoios(k))
                return "Faltam os vínculos da etapa " + std::to_string(k) +
                       ": mostre-a com \"Etapa anterior\" ou \"Etapa posterior\" (página "
                       "\"Camadas\"), " +
                       captura;
        return {};
    }
    // Without layers, supports on stage 1 or any prescribed degrees of freedom are enough.
    if (!temApoios(1) && FAnaliseTensional->GetGrausPrescritos().empty())
        return "Faltam os vínculos: " + captura;
    return {};
}

std::string TModelo::DadoForaDaFaixa(bool tensional) const {
    // Each zone's material and laws, with the words that name the zone.
    struct TZona {
        std::string Nome;
        const TMaterial *Material;
        const TFluencia *Fluencia;
        const TRetracao *Retracao;
    };
    std::vector<TZona> zonas;
    // For the thermal check t is null, so no creep or shrinkage law is examined.
    const TAnaliseTensional *t = tensional ? FAnaliseTensional.get() : nullptr;
    if (FModo == 1 && FCamadas) {
        for (int z = 1; z <= FCamadas->GetNumZonas(); ++z)
            zonas.push_back(
                {"do subdomínio " + std::to_string(z), FCamadas->GetSubDominio(z)->GetMaterial(),
                 t ? t->GetFluenciaCamada(z) : nullptr, t ? t->GetRetracaoCamada(z) : nullptr});
    } else if (FAnalise) {
        // Subdomains are listed only when there are two or more; with one, the domain entry below
        // covers it.
        if (FSubDominiosAnalise.size() >= 2)
            for (std::size_t i = 0; i < FSubDominiosAnalise.size(); ++i) {
                const TDominio &s = *FSubDominiosAnalise[i];
                zonas.push_back({"do subdomínio " + std::to_string(i + 1), s.GetMaterial(),
                                 t ? s.GetFluencia() : nullptr, nullptr});
            }
        // The stress run holds its own copy of the domain's material and its creep law.
        const TDominio &d = t ? t->GetDominio() : *FAnalise->GetDominio();
        zonas.push_back({"do domínio", d.GetMaterial(), t ? d.GetFluencia() : nullptr, nullptr});
    }
    for (const TZona &z : zonas) {
        // A zone without material is skipped here; the missing material is reported by
        // DadoFaltanteTermica.
        if (!z.Material)
            continue;
        // Only the stress check refuses a material whose modulus ModuloNuncaPositivo finds never
        // positive.
        if (t && ModuloNuncaPositivo(*z.Material))
            return "O módulo de elasticidade do material " + z.Nome +
                   " é nulo (ou negativo) em todas as idades: os seus elementos não teriam "
                   "rigidez. Verifique o módulo do material em \"Configurações\" > \"Material\".";
        if (const auto fora =
                t ? ForaDaFaixaMecanica(*z.Material) : ForaDaFaixaTermica(*z.Material))
            return "No material " + z.Nome + ", " + fora->Mensagem() +
                   " Corrija-o em \"Configurações\" > \"Material\".";
    }
    // Laws are checked only after every material passes, so a bad material in subdomain 2 is
    // reported before a bad creep law in subdomain 1.
    for (const TZona &z : zonas) {
        if (const auto fora = z.Fluencia ? ForaDaFaixa(*z.Fluencia) : std::nullopt)
            return "Na lei de fluência " + z.Nome + ", " + fora->Mensagem() +
                   " Corrija-a com \"Fluência\" (página \"Tensão\").";
        if (const auto fora = z.Retracao ? ForaDaFaixa(*z.Retracao) : std::nullopt)
            return "Na lei de retração " + z.Nome + ", " + fora->Mensagem() +
                   " Corrija-a com \"Retração\" (página \"Tensão\").";
    }
    return {};
}
