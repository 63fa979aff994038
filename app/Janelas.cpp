/*
 * Builds the program's dialogs as children of the main window, then wires their confirm events to
 * the model that the main window holds. The constructor runs Cria at once, but Liga waits for the
 * main window's first showing. Cria fills the global window pointers and registers the dialogs and
 * commands the main window opens. Liga and LigaEdicao then read those globals, so each dialog they
 * touch must already exist by then. The destructor detaches shared services, deletes the main
 * window together with its children and nulls the globals.
 */
#include "Janelas.h"

#include "FonteResultadosMalha.h"

#include "uCamadas.h"
#include "uCondicoesIniciais.h"
#include "uConfiguracaoMalha.h"
#include "uConfiguracoes.h"
#include "uConversorGid.h"
#include "uCriaDominio.h"
#include "uDARV_2D.h"
#include "uDefInicial.h"
#include "uDeformInicial.h"
#include "uFluencia.h"
#include "uForcaExterna.h"
#include "uForcaExternaDistr.h"
#include "uForcaInterna.h"
#include "uFuncaoDiscreta.h"
#include "uGerentedeRetracao.h"
#include "uGradienteConjugados.h"
#include "uGraficoIsocores.h"
#include "uGraficoTemperaturaTempo.h"
#include "uGraficoTensaoTempo.h"
#include "uGravidade.h"
#include "uInformacoesSistema.h"
#include "uMateriais.h"
#include "uMaturidade.h"
#include "uMensagemFEM.h"
#include "uPrescricoes.h"
#include "uRelatorio.h"
#include "uTela.h"
#include "uTemperaturaDistancia.h"
#include "uTempo.h"
#include "uUnidades.h"
#include "uUsuario.h"

namespace {

// Creates a window into its global and registers it for the commands that open it.
template <class T> void CriaJanela(T *&janela, TfrmMalha &m, TJanela j) {
    // Parenting to the main window ties the dialog's lifetime to it; the destructor relies on this
    // when it deletes only frmMalha.
    janela = new T(&m);
    m.DefineJanela(j, janela);
}

// Creates a result view into its global; `acao` shows it once a thermal run has ended.
template <class T> void CriaVista(T *&janela, TfrmMalha &m, QAction *acao) {
    janela = new T(&m);
    // The lambda captures the global pointer variable by reference, not its current value, so the
    // command shows whatever the global holds when it runs; the global must outlive the command.
    m.DefineComando(
        acao, [&m, &janela] { m.MostraModal(janela); }, TRequisito::TermicaConcluida);
}

} // namespace

// Start-up order. A window not built yet keeps its place as a comment; its commands stay
// disabled until a line here creates and registers it.
void TJanelas::Cria() {
    // The main window comes first because each dialog below takes it as parent.
    frmMalha = new TfrmMalha;
    TfrmMalha &m = *frmMalha;
    CriaJanela(frmUnidades, m, TJanela::Unidades);
    CriaJanela(frmCamadas, m, TJanela::Camadas);
    CriaJanela(frmCondicoesIniciais, m, TJanela::CondicoesIniciais);
    CriaJanela(frmConfiguracaoMalha, m, TJanela::ConfiguracaoMalha);
    CriaJanela(frmCriaDominio, m, TJanela::CriaDominio);
    CriaJanela(frmDefInicial, m, TJanela::DefInicial);
    CriaJanela(frmDeformInicial, m, TJanela::DeformInicial);
    // Built without registration: this creep law dialog and the two at frmFuncaoBureauReclamation
    // and frmCoefFluenciaACI are reached only through frmFluencia, which LigaEdicao hands them to.
    frmEEfetivo = new TfrmEEfetivo(&m);
    CriaJanela(frmForcaExterna, m, TJanela::ForcaExterna);
    CriaJanela(frmForcaExternaDistr, m, TJanela::ForcaExternaDistr);
    CriaJanela(frmForcaInterna, m, TJanela::ForcaInterna);
    frmUsuario = new TfrmUsuario(&m);
    // Unregistered; the materials dialog runs it modally to ask for a property table.
    frmFuncaoDiscreta = new TfrmFuncaoDiscreta(&m);
    CriaJanela(frmFluencia, m, TJanela::Fluencia);
    CriaJanela(frmGradienteConjugados, m, TJanela::GradienteConjugados);
    CriaVista(frmIsocores, m, m.Isocores1);
    CriaVista(frmGraficoTemperaturaTempo, m, m.Trmica1);
    CriaVista(frmGraficoTensaoTempo, m, m.Tensional1);
    frmInformacoesSistema = new TfrmInformacoesSistema(&m);
    CriaJanela(frmMateriais, m, TJanela::Materiais);
    // Unregistered; the materials dialog shows it when the user chooses to consider maturity.
    frmMaturidade = new TfrmMaturidade(&m);
    frmMensagemFEM = new TfrmMensagemFEM(&m); // never shown: each run makes its own
    // frmNovoModelo
    CriaJanela(frmPrescricoes, m, TJanela::Prescricoes);
    frmRelatorio = new TfrmRelatorio(&m);
    // The writer reads the model and the units dialog's choice at the moment a report is created,
    // not when this is wired, so frmUnidades must exist whenever a report is made.
    frmRelatorio->SetOnCriar([&m](const std::string &arquivo, const TCabecalhoRelatorio &c) {
        EscreveRelatorio(arquivo, m.Modelo(), frmUnidades->GetUnidades(), c);
    });
    m.DefineComando(
        m.Relatrio1,
        [&m] {
            // With no analysis the command returns without showing anything or giving a message.
            if (!m.Modelo().TemAnalise())
                return;
            frmRelatorio->DefineData();
            m.MostraModal(frmRelatorio);
        },
        TRequisito::Relatorio);
    CriaVista(frmTemperaturaDistancia, m, m.Eixo);
    CriaJanela(frmTempo, m, TJanela::Tempo);
    // Form1: the GiD converter is a command of the main window.
    m.DefineComando(
        m.GidDARV2D1, [&m] { ConverteGidParaZok(&m); }, TRequisito::Nenhum);
    frmTensaoPrincipal = new TfrmTensaoPrincipal(&m);
    // The destructor passes nullptr here before deleting the main window, so the pointer given now
    // is withdrawn first.
    LigaFonteResultados(&m);
    CriaJanela(frmAjudaDARV2DAT, m, TJanela::AjudaDARV2DAT);
    frmFuncaoBureauReclamation = new TfrmFuncaoBureauReclamation(&m);
    CriaJanela(frmGravidade, m, TJanela::Gravidade);
    CriaJanela(frmGerentedeRetracao, m, TJanela::GerentedeRetracao);
    // These two shrinkage law dialogs are reached only through frmGerentedeRetracao, which
    // LigaEdicao hands them to.
    frmRetracaoCEB = new TfrmRetracaoCEB(&m);
    frmRetracaoBazant = new TfrmRetracaoBazant(&m);
    frmCoefFluenciaACI = new TfrmCoefFluenciaACI(&m);
    CriaJanela(frmConfiguracoes, m, TJanela::Configuracoes);
}

namespace {

// The vertex, support, load, gravity, creep, shrinkage, layer and initial-strain dialogs to
// their receivers. Layer rows arrive in the user's units and are converted here, once.
void LigaEdicao(TfrmMalha &m) {
    // Confirmed vertices go straight to the main window.
    frmCriaDominio->SetOnConfirmar([&m](const std::vector<TNo> &v) { m.CriaDominio(v); });
    // The selected-node count is read each time the dialog asks, not once here.
    frmDefInicial->SetContaNosCapturados([&m] { return m.Modelo().FNosSelecionados.GetTamanho(); });
    frmDefInicial->SetOnConfirmar(
        [&m](bool valorDefinido, bool umGrau, double dx, double dy, bool emY) {
            // The model takes the arguments in another order than the event gives them: emY before
            // dy, and dy before dx. Keep both sides in step when changing either.
            m.Recebe([&] { m.Modelo().AplicaVinculos(valorDefinido, umGrau, emY, dy, dx); });
        });
    frmForcaExternaDistr->SetOnConfirmar([&m](const TForcaTensional &f) {
        m.Recebe([&] { m.Modelo().AplicaForcaDistribuida(f); });
    });
    frmGravidade->SetOnConfirmar(
        [&m](bool considera) { m.Recebe([&] { m.Modelo().AplicaGravidade(considera); }); });
    // The chooser gets its three law dialogs here; its confirm carries the chosen law, or null
    // when none is chosen.
    frmFluencia->SetModelos(frmEEfetivo, frmFuncaoBureauReclamation, frmCoefFluenciaACI);
    frmFluencia->SetOnConfirmar(
        [&m](const TFluencia *f) { m.Recebe([&] { m.Modelo().AplicaFluencia(f); }); });
    frmGerentedeRetracao->SetModelos(frmRetracaoCEB, frmRetracaoBazant);
    // The law dialogs check their ranges in the units the receivers convert to.
    auto fluencia = [&m](TFluencia &f) { ConverteFluencia(f, m.Modelo().Fatores()); };
    frmEEfetivo->SetConversao(fluencia);
    frmFuncaoBureauReclamation->SetConversao(fluencia);
    frmCoefFluenciaACI->SetConversao(fluencia);
    auto retracao = [&m](TRetracao &r) { ConverteRetracao(r, m.Modelo().Fatores()); };
    frmRetracaoCEB->SetConversao(retracao);
    frmRetracaoBazant->SetConversao(retracao);
    frmGerentedeRetracao->SetOnConfirmar(
        [&m](const TRetracao *r) { m.Recebe([&] { m.Modelo().AplicaRetracao(r); }); });
    frmCamadas->SetDeformInicial(frmDeformInicial);
    frmCamadas->SetOnConfirmar([&m](const std::vector<TCamadaDigitada> &camadas) {
        // Factors are read at confirm time, so a units change made before confirming is honoured.
        const TFatoresUnidades &f = m.Modelo().Fatores();
        std::vector<TLinhaCamada> linhas;
        // One row per typed layer, in the same order: elevation to metres, instant to hours,
        // temperature to Celsius.
        for (const TCamadaDigitada &c : camadas)
            linhas.push_back({ComprimentoParaMetros(f, c.Elevacao), TempoParaHoras(f, c.Instante),
                              TemperaturaParaCelsius(f, c.Temperatura)});
        m.CriaCamadas(linhas);
    });
    frmDeformInicial->SetOnConfirmar([&m](const std::vector<TDeformacaoCamada> &camadas) {
        std::vector<TDeformacaoInicialCamada> d;
        for (const TDeformacaoCamada &c : camadas)
            d.push_back({c.Tem, c.X, c.Y});
        m.AplicaDeformacaoInicial(d);
    });
}

} // namespace

void TJanelas::Liga() {
    TfrmMalha &m = *frmMalha;
    // The model's factors come from the chosen units against the SI reference; every conversion
    // lambda in this file reads them through Fatores() when it runs.
    frmUnidades->SetOnMudanca([&m](const TUnidades &escolhidas, const TUnidadesSI &referencia) {
        m.Modelo().AtualizaFatoresUnidades(CalculaFatores(escolhidas, referencia));
    });
    frmUnidades->SetOnDilatacao([&m](int p) { m.Modelo().AplicaPosicaoTemperaturaDilatacao(p); });
    // Fired once now so the model holds factors for the initial choice before any dialog converts
    // a value.
    frmUnidades->DisparaMudanca();
    frmForcaExterna->SetOnConfirmar(
        [&m](const TForcaExterna &f) { m.Modelo().AplicaForcaExterna(f); });
    frmForcaInterna->SetOnConfirmar(
        [&m](const TForcaInterna &f) { m.Modelo().AplicaForcaInterna(f); });
    frmMateriais->SetOnConfirmar([&m](const TMaterial &mat) { m.Modelo().AplicaMaterial(mat); });
    // Materials are range-checked in the model's units, using the factors current when OK is
    // pressed.
    frmMateriais->SetConversao(
        [&m](TMaterial &mat) { ConverteMaterial(mat, m.Modelo().Fatores()); });
    frmTempo->SetOnConfirmar([&m](const TTempo &t) { m.Modelo().AplicaTempo(t); });
    frmTempo->SetOnConfirmarTensional(
        [&m](const TTempo &t) { m.Modelo().AplicaTempoTensional(t); });
    frmGradienteConjugados->SetOnConfirmar(
        [&m](const TGradiente &g, bool gradiente) { m.Modelo().AplicaSolver(g, gradiente); });
    // One node counter shared by the initial-condition and prescription dialogs; it reads the
    // selection size at call time.
    auto contaNos = [&m] { return m.Modelo().FNosSelecionados.GetTamanho(); };
    frmCondicoesIniciais->SetOnConfirmar([&m](double t) { m.Modelo().AplicaCondicoesIniciais(t); });
    frmCondicoesIniciais->SetContaNos(contaNos);
    frmPrescricoes->SetOnConfirmar(
        [&m](double t, double ti, double tf) { m.Modelo().AplicaPrescricoes(t, ti, tf); });
    frmPrescricoes->SetContaNos(contaNos);
    frmConfiguracaoMalha->SetOnConfirmar(
        [&m](const TAjustesMalha &a, const TConfiguracaoDesenho &d) {
            m.LeConfiguracaoMalha(a, d);
        });
    // The dialog can read the settings in force through SetEmVigor, and settings the model reports
    // through OnAjustesMalha are shown in the dialog.
    frmConfiguracaoMalha->SetEmVigor([&m] { return m.Modelo().AjustesMalha(); });
    m.Modelo().OnAjustesMalha = [](const TAjustesMalha &a) { frmConfiguracaoMalha->Mostra(a); };
    // Sent once here so the main window starts from the dialog's initial values.
    frmConfiguracaoMalha->Dispara();
    frmConfiguracoes->SetOnConfirmar(
        [&m](const TArquivosResultado &a) { m.Modelo().AplicaArquivosResultado(a); });
    // Hands over the fields as the constructor left them, so the model has result folders and
    // names before the dialog is ever confirmed.
    frmConfiguracoes->Dispara();
    // The editing dialogs come last; they also use the law dialogs built in Cria.
    LigaEdicao(m);
}

TJanelas::TJanelas() {
    Cria();
    // Until the first showing, the dialogs exist but their confirm events are not yet connected to
    // the model.
    frmMalha->OnPrimeiraExibicao = [this] { Liga(); };
}

TJanelas::~TJanelas() {
    // Memory windows opened by the user (their workers joined) and a progress window left open.
    LiberaJanelasInformacoesSistema();
    FechaProgresso();
    // Withdraws the pointer given at start-up before the main window is deleted.
    LigaFonteResultados(nullptr);
    // The dialogs are children of the main window and go with it.
    delete frmMalha;
    // The globals are nulled after the delete, so code that tests them, such as the materials
    // dialog's check of frmFuncaoDiscreta, sees no dialog rather than a freed one.
    frmMalha = nullptr;
    frmConfiguracaoMalha = nullptr;
    frmConfiguracoes = nullptr;
    frmAjudaDARV2DAT = nullptr;
    frmUnidades = nullptr;
    frmCondicoesIniciais = nullptr;
    frmForcaExterna = nullptr;
    frmForcaInterna = nullptr;
    frmUsuario = nullptr;
    frmFuncaoDiscreta = nullptr;
    frmGradienteConjugados = nullptr;
    frmMateriais = nullptr;
    frmMaturidade = nullptr;
    frmPrescricoes = nullptr;
    frmTempo = nullptr;
    frmCamadas = nullptr;
    frmCriaDominio = nullptr;
    frmDefInicial = nullptr;
    frmDeformInicial = nullptr;
    frmEEfetivo = nullptr;
    frmForcaExternaDistr = nullptr;
    frmFluencia = nullptr;
    frmFuncaoBureauReclamation = nullptr;
    frmGravidade = nullptr;
    frmGerentedeRetracao = nullptr;
    frmRetracaoCEB = nullptr;
    frmRetracaoBazant = nullptr;
    frmCoefFluenciaACI = nullptr;
    frmIsocores = nullptr;
    frmGraficoTemperaturaTempo = nullptr;
    frmGraficoTensaoTempo = nullptr;
    frmTemperaturaDistancia = nullptr;
    frmTensaoPrincipal = nullptr;
}

// Valid only between construction and destruction, since Cria sets frmMalha and the destructor
// clears it.
TfrmMalha &TJanelas::Principal() const {
    return *frmMalha;
}
