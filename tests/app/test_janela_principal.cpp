// The main window driven as a user would: start-up, commands enabled by what the model holds,
// the exit question, domains opened, meshed, saved and imported, bad files refused.
#include "KitBase.h"
#include "KitCalc.h"
#include "LigacaoKit.h"
#include "support_janelas.h"

#include "Ajuda.h"
#include "Ferramentas.h"
#include "KitCombos.h"
#include "VisaoMalha.h"
#include "uConfiguracaoMalha.h"
#include "uConfiguracoes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Collects the top-level menu titles in menu-bar order, so one list comparison checks both the
// names and their order.
QStringList Menus(QMenuBar *b) {
    QStringList r;
    for (QAction *a : b->actions())
        r << a->text();
    return r;
}

// Builds the caption expected after meshing: element count first, then node count, with two blanks
// before each word and four between them. For 120 elements and 75 nodes it gives "ZOK-2D - 120
// Elementos    75  Nós". The literal's bytes are copied as they stand and decoded as UTF-8, so the
// accented word comes back intact. The fixed text takes 30 bytes, so 96 leave room for any two int
// counts.
QString Titulo(const TMalha &m) {
    char t[96];
    std::snprintf(t, sizeof t, "ZOK-2D - %d  Elementos    %d  Nós", m.GetNumElementos(),
                  m.GetNumNos());
    return QString::fromUtf8(t);
}

} // namespace

// Checks the caption first, then the six menus in order, the seven pages with Domínio in front,
// and the three labels of the status bar.
TEST_F(JanelasTeste, StartUpShowsTheMenusPagesAndOnlyTheCommandsThatCanRun) {
    EXPECT_EQ(frmMalha->windowTitle(), "ZOK 2D");
    EXPECT_EQ(Menus(frmMalha->menuBar()), QStringList({"Malha", "Análise", "Resultados",
                                                       "Configurações", "Condições", "Ajuda"}));
    QStringList paginas;
    for (int i = 0; i < frmMalha->pctrlMalha->count(); ++i)
        paginas << frmMalha->pctrlMalha->tabText(i);
    EXPECT_EQ(paginas, QStringList({"Domínio", "Camadas", "Nós", "Elementos", "Cargas", "Tensão",
                                    "Sistema"}));
    EXPECT_EQ(frmMalha->pctrlMalha->currentWidget(), frmMalha->tbsDominio);
    // findChildren searches recursively by default, so labels nested below the status bar are
    // counted too.
    EXPECT_EQ(frmMalha->statusBar()->findChildren<QLabel *>().size(), 3);

    // Nothing to save, mesh, run or fill before a domain exists.
    for (QAction *a :
         {frmMalha->Salvar1, frmMalha->Rodar1, frmMalha->Rodar2, frmMalha->NovaAnliseTrmica1,
          frmMalha->NovaAnliseTensional1, frmMalha->Relatrio1, frmMalha->Isocores1,
          frmMalha->Material1, frmMalha->Tempo1, frmMalha->acaoBotao("toolbReMesh"),
          frmMalha->acaoBotao("toobCriaCamada")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Opening, importing, mesh settings, units, program settings, help and exit must all be usable
    // while no model exists. Each failure is tagged with the action's object name.
    for (QAction *a :
         {frmMalha->AbrirDominio, frmMalha->ImportarMalha1, frmMalha->Malha2, frmMalha->Unidades1,
          frmMalha->Configuracoes, frmMalha->Sair1, frmMalha->Contedo1, frmMalha->SobreoDARV2DAT1})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The texts and the tooltip come from the actions and buttons themselves, so a renamed command
    // is caught here.
    EXPECT_EQ(frmMalha->Novo1->text(), "Novo Domínio");
    EXPECT_EQ(frmMalha->Relatrio1->text(), "Relatório");
    EXPECT_EQ(frmMalha->Botao("toolbTempo")->toolTip(), "Análise transiente");
}

// Two "no" answers are queued, one used by the menu's exit and one by close(). close() returns
// false because the close event is refused, so the window stays shown and saidas stays at zero.
// Both paths ask the same question, so it is recorded twice.
TEST_F(JanelasTeste, ExitAsksFromTheMenuAndFromTheCloseButton) {
    roteiro.P.Respostas = {false, false};
    frmMalha->Sair1->trigger();
    EXPECT_TRUE(frmMalha->isVisible());
    EXPECT_FALSE(frmMalha->close());
    EXPECT_TRUE(frmMalha->isVisible());
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(roteiro.P.Perguntas, QStringList(2, "Deseja realmente finalizar o software ZOK-2D?"));

    // One "yes" is enough to end the program: the window is hidden and saidas counts a single
    // exit.
    roteiro.P.Respostas = {true};
    frmMalha->Sair1->trigger();
    EXPECT_FALSE(frmMalha->isVisible());
    EXPECT_EQ(saidas, 1);
}

// The scripted file dialog returns the example. Opening reads only the domain outline: 4 vertices,
// no elements and no analysis yet. Saving and re-meshing become usable, the transient command does
// not.
TEST_F(JanelasTeste, OpenedDomainIsDrawnUnmeshedThenRemeshedWithItsCaption) {
    roteiro.P.Arquivos.push_back(Exemplo("bloco.txt"));
    frmMalha->AbrirDominio->trigger();
    ASSERT_TRUE(M().TemMalha());
    EXPECT_EQ(M().FMalha->GetNumVertices(), 4);
    EXPECT_EQ(M().FMalha->GetNumElementos(), 0);
    EXPECT_FALSE(M().TemAnalise());
    EXPECT_TRUE(frmMalha->Salvar1->isEnabled());
    EXPECT_TRUE(frmMalha->acaoBotao("toolbReMesh")->isEnabled());
    EXPECT_FALSE(frmMalha->Tempo1->isEnabled());
    // The domain's edges are on the picture: some pixel is neither background nor axis.
    const QImage &im = frmMalha->imMalha->Imagem();
    // Counts pixels that are exactly pure blue. Requiring more than 100 keeps a few stray pixels
    // from passing the check.
    int azuis = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            azuis += im.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(azuis, 100);

    // Cancelling the re-mesh question leaves it unmeshed.
    roteiro.P.Respostas = {false};
    // The re-mesh question is answered no, so the mesh stays empty. The last recorded question is
    // the one this command asked.
    frmMalha->acaoBotao("toolbReMesh")->trigger();
    EXPECT_EQ(M().FMalha->GetNumElementos(), 0);
    EXPECT_EQ(roteiro.P.Perguntas.back(), "Deseja refazer a malha?");

    roteiro.P.Respostas = {true};
    // With a yes the domain is meshed, an analysis is built, and the caption shows the new counts
    // in the form Titulo builds.
    frmMalha->acaoBotao("toolbReMesh")->trigger();
    EXPECT_GT(M().FMalha->GetNumElementos(), 0);
    EXPECT_TRUE(M().TemAnalise());
    EXPECT_EQ(frmMalha->windowTitle(), Titulo(*M().FMalha));
    // Comparing the two booleans requires each command to be usable exactly when its window
    // exists, whichever way that goes.
    EXPECT_TRUE(frmMalha->Material1->isEnabled() ==
                (frmMalha->Janela(TJanela::Materiais) != nullptr));
    EXPECT_TRUE(frmMalha->acaoBotao("toobCriaCamada")->isEnabled() ==
                (frmMalha->Janela(TJanela::Camadas) != nullptr));
    EXPECT_TRUE(roteiro.P.Esgotado());
}

// Starts from a meshed example and keeps the model object and its element count. A refused file
// must leave that same object in place, not just an equal model.
TEST_F(JanelasTeste, BadAndTruncatedFilesKeepThePreviousModel) {
    AbreEMalha();
    TMalha *antes = M().FMalha;
    const int elementos = antes->GetNumElementos();

    const std::string lixo = pasta.Arquivo("lixo.txt");
    // The temporary ofstream is flushed and closed at the end of the statement, before the
    // scripted dialog hands its name over.
    std::ofstream(lixo) << "isto nao e um dominio\n1 2 3\n";
    roteiro.P.Arquivos.push_back(QString::fromStdString(lixo));
    frmMalha->AbrirDominio->trigger();
    // The garbage file gives exactly one error message. The model pointer, its elements and its
    // analysis all stay as they were.
    EXPECT_EQ(roteiro.P.Erros, QStringList({"Erro ao abrir Malha"}));
    EXPECT_EQ(M().FMalha, antes);
    EXPECT_EQ(M().FMalha->GetNumElementos(), elementos);
    EXPECT_TRUE(M().TemAnalise());

    // A missing file is no domain either.
    roteiro.P.Arquivos.push_back(QString::fromStdString(pasta.Arquivo("nao_existe.txt")));
    frmMalha->AbrirDominio->trigger();
    // The missing file adds a second message and still leaves the same model object in place.
    EXPECT_EQ(roteiro.P.Erros.size(), 2);
    EXPECT_EQ(M().FMalha, antes);

    // Every truncation of a saved mesh file is imported whole or refused with the model kept.
    const std::string salvo = pasta.Arquivo("salvo.txt");
    // Saves the current mesh and reads it back whole in binary, so byte offsets match the file.
    // Every prefix of 0, 7, 14 and so on bytes is then imported, starting with an empty file; a
    // 700-byte file gives 100 imports.
    M().SalvaMalha(salvo);
    std::ifstream in(salvo, std::ios::binary);
    const std::string conteudo((std::istreambuf_iterator<char>(in)), {});
    const std::string cortado = pasta.Arquivo("cortado.txt");
    int recusados = 0;
    for (std::size_t n = 0; n < conteudo.size(); n += 7) {
        std::ofstream(cortado, std::ios::binary) << conteudo.substr(0, n);
        // Errors are cleared each round so each refusal is seen on its own. atual is taken afresh
        // because an accepted prefix may replace the model.
        roteiro.P.Erros.clear();
        TMalha *atual = M().FMalha;
        roteiro.P.Arquivos.push_back(QString::fromStdString(cortado));
        frmMalha->ImportarMalha1->trigger();
        if (!roteiro.P.Erros.isEmpty()) {
            ++recusados;
            EXPECT_EQ(M().FMalha, atual) << n;
        }
        // Whether the prefix was taken or refused, a mesh must remain and must redraw.
        ASSERT_TRUE(M().TemMalha());
        frmMalha->Redesenha();
    }
    // At least one prefix must be refused, so the refusal path is really run.
    EXPECT_GT(recusados, 0);
}

// The program itself starts whatever TMPDIR holds: with no usable folder there it makes its
// default folder in /tmp (the one whose lock file it holds) and keeps running.
TEST(Programa, StartsAndMakesItsDefaultFolderInTmpWhenTmpdirIsUnusable) {
    namespace fs = std::filesystem;
    // Lists the /tmp entries whose names begin with "zok2d-"; rfind at position 0 is a prefix
    // test. The set is taken before each launch, so only a folder made by that launch is deleted
    // afterwards.
    auto pastasEmTmp = [] {
        std::set<fs::path> r;
        for (const auto &e : fs::directory_iterator("/tmp"))
            if (e.path().filename().string().rfind("zok2d-", 0) == 0)
                r.insert(e.path());
        return r;
    };
    // Three TMPDIR values are tried: a path that does not exist, a regular file, and the empty
    // string. SCOPED_TRACE adds the value to every failure in its round.
    for (const char *tmpdir : {"/nonexistent", "/etc/passwd", ""}) {
        SCOPED_TRACE(std::string("TMPDIR=\"") + tmpdir + "\"");
        const std::set<fs::path> antes = pastasEmTmp();
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("TMPDIR", tmpdir);
        // The offscreen Qt platform lets the program open its window without a display.
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        programa.setProcessEnvironment(ambiente);
        programa.start(DARV_PROGRAMA, {});
        ASSERT_TRUE(programa.waitForStarted());
        // The default folder is the one whose lock file the running program holds open.
        fs::path pasta;
        // Polls at most 300 times. waitForFinished(100) waits up to 100 ms and returns true if the
        // program ended, which stops the loop, so the whole wait stays near 30 s. Each round lists
        // /proc/<pid>/fd, where each open descriptor is a symbolic link to its file. The
        // error_code overloads keep a descriptor closed in between from throwing.
        for (int i = 0; i < 300 && pasta.empty() && !programa.waitForFinished(100); ++i) {
            std::error_code ec;
            const fs::path fds = "/proc/" + std::to_string(programa.processId()) + "/fd";
            for (const auto &fd : fs::directory_iterator(fds, ec)) {
                const fs::path alvo = fs::read_symlink(fd.path(), ec);
                if (!ec && alvo.filename() == ".darv_2d.instancia")
                    pasta = alvo.parent_path();
            }
        }
        // The program must still be running once the lock file is found or polling stops.
        // Otherwise its exit code and standard error are printed.
        EXPECT_EQ(programa.state(), QProcess::Running)
            << "exit code " << programa.exitCode() << ": "
            << programa.readAllStandardError().toStdString();
        // If no lock file was found, pasta is empty, so its parent is empty too and this check
        // fails.
        EXPECT_EQ(pasta.parent_path(), fs::path("/tmp")) << pasta;
        // Kills the program and waits for it to end before its folder is removed.
        programa.kill();
        programa.waitForFinished();
        // Removes only a folder that was found and did not exist before this launch, so folders of
        // other instances stay.
        if (!pasta.empty() && !antes.count(pasta))
            fs::remove_all(pasta);
    }
}

// What the settings windows show is in force from start-up, before any of them is opened.
TEST_F(JanelasTeste, SettingsShownAreInForceFromStartUp) {
    // Reads the shared settings state without opening any settings window. The result-file path
    // must equal the text shown in that window's field.
    const TConfiguracaoMalha &m = Estado().ConfiguracaoMalha;
    EXPECT_TRUE(m.PorDmax);
    EXPECT_DOUBLE_EQ(m.Dmax, 0.25);
    const TConfiguracoes &c = Estado().Configuracoes;
    EXPECT_TRUE(c.FAplicado);
    EXPECT_EQ(c.NomeDeform, "PassoDeform");
    EXPECT_EQ(c.EnderecoTensao, frmConfiguracoes->edEnderecoTensao->text().toStdString());
}

TEST_F(JanelasTeste, SaveAndImportRoundTripShowsTheFileSettingsInTheDialog) {
    // Confirm 6 x 3 exponential divisions in the mesh settings dialog.
    roteiro.P.Modais.push_back([](QDialog &d) {
        // The queued callback acts on the next modal dialog in the user's place; the static_cast
        // assumes that dialog is the mesh settings window. Clicking OK ends the dialog, and the
        // returned result is what its exec yields.
        auto &c = static_cast<TfrmConfiguracaoMalha &>(d);
        c.seNx->setValue(6);
        c.seNy->setValue(3);
        c.rbExponencial->click();
        c.btnOk->click();
        return d.result();
    });
    // After OK the values are in the shared settings before any mesh exists. AbreEMalha then
    // meshes with 6 x 3 exponential divisions, and the saved file must bring those node and
    // element counts back.
    frmMalha->Malha2->trigger();
    EXPECT_EQ(Estado().ConfiguracaoMalha.Nx, 6);
    EXPECT_TRUE(Estado().ConfiguracaoMalha.Exponencial);
    AbreEMalha();
    const int nos = M().FMalha->GetNumNos(), elementos = M().FMalha->GetNumElementos();
    const std::string salvo = pasta.Arquivo("malha.txt");
    roteiro.P.Arquivos.push_back(QString::fromStdString(salvo));
    frmMalha->Salvar1->trigger();
    ASSERT_TRUE(std::filesystem::exists(salvo));

    // Back to linear 2 x 2, then import: the file's settings come back into the dialog.
    roteiro.P.Modais.push_back([](QDialog &d) {
        // The second visit switches the dialog back to linear 2 x 2, so the import below has
        // something different to overwrite.
        auto &c = static_cast<TfrmConfiguracaoMalha &>(d);
        c.seNx->setValue(2);
        c.seNy->setValue(2);
        c.rbLinear->click();
        c.btnOk->click();
        return d.result();
    });
    frmMalha->Malha2->trigger();
    EXPECT_FALSE(Estado().ConfiguracaoMalha.Exponencial);
    // isVisibleTo is judged relative to the dialog, so it holds while the dialog itself is closed.
    // In linear mode the Dmax panel is shown.
    EXPECT_TRUE(frmConfiguracaoMalha->pDmax->isVisibleTo(frmConfiguracaoMalha));

    roteiro.P.Arquivos.push_back(QString::fromStdString(salvo));
    // Importing brings both the file's mesh and its settings. The counts must match, no analysis
    // may exist, and the dialog must read 6 x 3 exponential with the Dmax panel hidden again.
    frmMalha->ImportarMalha1->trigger();
    EXPECT_TRUE(roteiro.P.Erros.isEmpty());
    EXPECT_EQ(M().FMalha->GetNumNos(), nos);
    EXPECT_EQ(M().FMalha->GetNumElementos(), elementos);
    EXPECT_FALSE(M().TemAnalise());
    EXPECT_EQ(frmConfiguracaoMalha->seNx->value(), 6);
    EXPECT_EQ(frmConfiguracaoMalha->seNy->value(), 3);
    EXPECT_TRUE(frmConfiguracaoMalha->rbExponencial->isChecked());
    EXPECT_FALSE(frmConfiguracaoMalha->pDmax->isVisibleTo(frmConfiguracaoMalha));
}

// Settings confirmed with no model are stored without creating a mesh. The black background
// reaches the drawing settings at once, and the 4 x 4 divisions reach the next mesh.
TEST_F(JanelasTeste, MeshSettingsWithoutAMeshAreStoredAndAppliedToTheNextMesh) {
    roteiro.P.Modais.push_back([](QDialog &d) {
        auto &c = static_cast<TfrmConfiguracaoMalha &>(d);
        c.seNx->setValue(4);
        c.seNy->setValue(4);
        c.cbxDmax->setChecked(false);
        c.kcbxAreaDeDesenho->SetColorValue(clBlack);
        c.btnOk->click();
        return d.result();
    });
    frmMalha->Malha2->trigger();
    EXPECT_FALSE(M().TemMalha());
    EXPECT_EQ(M().Desenho.CorFundo, clBlack);
    AbreEMalha();
    // The pixel near the top-left corner lies outside the domain, so it shows the background
    // colour.
    EXPECT_EQ(M().FMalha->Nx, 4);
    // The drawing area is black now.
    EXPECT_EQ(frmMalha->imMalha->Imagem().pixelColor(2, 2), QColor(0, 0, 0));

    // Fewer divisions give fewer elements.
    const int elementos = M().FMalha->GetNumElementos();
    // Lowering the divisions to 2 x 2 does not re-mesh by itself. The re-mesh command asks first,
    // so a yes is queued before it is triggered.
    roteiro.P.Modais.push_back([](QDialog &d) {
        auto &c = static_cast<TfrmConfiguracaoMalha &>(d);
        c.seNx->setValue(2);
        c.seNy->setValue(2);
        c.btnOk->click();
        return d.result();
    });
    frmMalha->Malha2->trigger();
    roteiro.P.Respostas.push_back(true);
    frmMalha->acaoBotao("toolbReMesh")->trigger();
    EXPECT_LT(M().FMalha->GetNumElementos(), elementos);
}

// The contents command must show a help browser at the resource page qrc:/ajuda/index.html. The
// page text must hold the contents heading and a chapter title.
TEST_F(JanelasTeste, HelpOpensAtItsContentsPage) {
    frmMalha->Contedo1->trigger();
    QTextBrowser *ajuda = JanelaAjuda();
    ASSERT_NE(ajuda, nullptr);
    EXPECT_TRUE(ajuda->isVisible());
    EXPECT_EQ(ajuda->source().toString(), "qrc:/ajuda/index.html");
    EXPECT_TRUE(ajuda->toPlainText().contains("Conteúdo"));
    EXPECT_TRUE(ajuda->toPlainText().contains("Domínio e malha"));
}

// The program settings open as a modeless window, reachable afterwards through Janela.
TEST_F(JanelasTeste, ResultFileSettingsOpenWithoutModality) {
    frmMalha->Configuracoes->trigger();
    QWidget *j = frmMalha->Janela(TJanela::Configuracoes);
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(j->isModal());
    EXPECT_EQ(j->windowTitle(), "Configurações do Programa");
}

// Resizes to a fixed size so the picture can be repeated, and turns on node numbers before
// grabbing. The PNG is written only when DARV_PNG_DIR names a folder; otherwise only a non-null
// picture is required.
TEST_F(JanelasTeste, ScreenshotOfTheMeshedExample) {
    frmMalha->resize(900, 650);
    AbreEMalha();
    frmMalha->acaoBotao("toolbNumNos")->trigger();
    const QPixmap p = frmMalha->grab();
    EXPECT_FALSE(p.isNull());
    if (const char *dir = std::getenv("DARV_PNG_DIR"))
        p.save(QDir(QString::fromLocal8Bit(dir)).filePath("janela_principal.png"));
}

// Runs two calculator sessions. The first types 6*7=, stores the result in memory and confirms.
// The second only reads the display and the memory mark, then cancels. Value and memory must both
// stay 42 after the cancel.
TEST_F(JanelasTeste, CalculadoraGuardaValorEMemoriaEntreExecucoes) {
    LigaKit();
    TKitTemporizador::DefineTempoReal(false);
    ASSERT_TRUE(frmMalha->Calculadora->isEnabled());
    EXPECT_EQ(frmMalha->Calculadora->text(), QStringLiteral("Calculadora"));
    QString titulo, abertura, marca;
    // The lambda captures by reference. The strings are filled while the triggers below run,
    // inside this function.
    roteiro.P.Modais.push_back([&](QDialog &d) {
        // A reference dynamic_cast throws std::bad_cast if the next modal dialog is not the
        // calculator, so the wrong window is never driven.
        auto &f = dynamic_cast<TKitCalculatorForm &>(d);
        titulo = f.windowTitle();
        for (char c : std::string("6*7="))
            f.CalcPanel()->PressKey(c);
        f.CalcPanel()->Button(KeyMemoryStore)->ButtonClick();
        f.CalcPanel()->Button(KeyOk)->ButtonClick();
        return f.result();
    });
    frmMalha->Calculadora->trigger();
    roteiro.P.Modais.push_back([&](QDialog &d) {
        auto &f = dynamic_cast<TKitCalculatorForm &>(d);
        abertura = f.DisplayLabel()->text();
        marca = f.CalcPanel()->MemoryMark()->text();
        f.CalcPanel()->Button(KeyCancel)->ButtonClick();
        return f.result();
    });
    frmMalha->Calculadora->trigger();
    EXPECT_TRUE(roteiro.P.Esgotado());
    EXPECT_EQ(titulo, QStringLiteral("Calculadora"));
    EXPECT_EQ(abertura, QStringLiteral("42"));
    EXPECT_EQ(marca, QStringLiteral("M"));
    EXPECT_EQ(frmMalha->KitCalculator1->Value, 42);
    EXPECT_EQ(frmMalha->KitCalculator1->MemoryValue, 42);
    EXPECT_TRUE(roteiro.P.Erros.isEmpty());
    TKitTemporizador::DefineTempoReal(true);
}

// prata counts pixels that are exactly (192, 192, 192).
TEST_F(JanelasTeste, AResizeRedrawsTheMeshOnAPictureOfTheNewSize) {
    AbreEMalha();
    auto prata = [] {
        const QImage &im = frmMalha->imMalha->Imagem();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += im.pixelColor(x, y) == QColor(192, 192, 192);
        return n;
    };
    const int antes = prata();
    EXPECT_GT(antes, 0);
    frmMalha->resize(frmMalha->width() + 300, frmMalha->height() + 200);
    // Lets the resize events reach the picture before its size is compared with the widget's.
    QCoreApplication::processEvents();
    EXPECT_EQ(frmMalha->imMalha->Imagem().size(), frmMalha->imMalha->size());
    EXPECT_GT(prata(), antes); // the elements fill a larger picture
}

// The ASSERT stops at the first example without an analysis, since the element check would then
// read no mesh.
TEST_F(JanelasTeste, EveryExampleOpensAndMeshes) {
    for (const char *e : {"bloco.txt", "barragem.txt", "bloco_fundacao.txt"}) {
        AbreEMalha(e);
        EXPECT_TRUE(roteiro.P.Erros.isEmpty()) << e;
        ASSERT_TRUE(M().TemAnalise()) << e;
        EXPECT_GT(M().FMalha->GetNumElementos(), 0) << e;
    }
}

// Selects node 5 before drawing, then switches on the new-subdomain tool. Domain vertices 1, 2 and
// 3 are clicked at the screen points MundoParaTela gives, each with a press then a release.
// Closing from the popup must add exactly one subdomain to both the model and its analysis, and
// the earlier selection must keep its one node.
TEST_F(JanelasTeste, ClosingASubdomainFromThePopupAddsItToTheModel) {
    AbreEMalha();
    M().FNosSelecionados.Adiciona(5);
    frmMalha->acaoBotao("toolbNovoSubDominio")->trigger();
    auto *f = frmMalha->findChild<TFerramentas *>();
    for (int v : {1, 2, 3}) {
        const TNo &no = *M().MalhaDominio()->GetVertice(v);
        const TPonto p = M().Plot()->MundoParaTela(no.X, no.Y);
        f->Pressiona({p.X, p.Y}, Qt::LeftButton);
        f->Solta({p.X, p.Y}, Qt::LeftButton);
    }
    frmMalha->FecharDominio->trigger();
    EXPECT_EQ(M().GetNumSubDominios(), 1);
    EXPECT_EQ(M().FAnalise->GetNumSubDominios(), 1);
    // The vertices had a list of their own: the captured nodes stay.
    EXPECT_EQ(M().FNosSelecionados.GetTamanho(), 1);
}

// Every command of every page is in reach: its button lies inside the window, or the page's
// overflow button opens a menu that offers it (the same action, or an entry that clicks it).
TEST_F(JanelasTeste, EveryPageCommandIsInReachOnSmallScreens) {
    // Each page is made current, and events are processed so its layout is final before buttons
    // are located.
    for (const QSize tela : {QSize(1024, 768), QSize(1280, 800)}) {
        frmMalha->resize(tela);
        QCoreApplication::processEvents();
        ASSERT_LE(frmMalha->width(), tela.width());
        for (int i = 0; i < frmMalha->pctrlMalha->count(); ++i) {
            QWidget *pagina = frmMalha->pctrlMalha->widget(i);
            const std::string nome =
                frmMalha->pctrlMalha->tabText(i).toStdString() + " " + std::to_string(tela.width());
            frmMalha->pctrlMalha->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // A widget is in reach only when it is shown and its whole rectangle, mapped into
            // window coordinates, lies inside the window.
            auto visivel = [&](QWidget *w) {
                return w->isVisible() &&
                       frmMalha->rect().contains(QRect(w->mapTo(frmMalha, QPoint()), w->size()));
            };
            QList<QAction *> menu;
            // The overflow button, found by the object name "Extensao", is clicked only when it is
            // itself in reach. Its menu must become the active popup; its actions are kept and the
            // menu is closed again.
            auto *extensao = pagina->findChild<QToolButton *>(QStringLiteral("Extensao"));
            if (extensao && visivel(extensao)) {
                extensao->click();
                auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(m, nullptr) << nome;
                menu = m->actions();
                m->close();
            }
            int fora = 0;
            // Skips the overflow button, Qt's internal buttons (names starting "qt_"), and any
            // button already in reach. Every other button counts as out of reach and must be in
            // the menu: a tool button through its default action, any other button through an
            // entry with the same text.
            for (QAbstractButton *b : pagina->findChildren<QAbstractButton *>()) {
                if (b == extensao || b->objectName().startsWith("qt_") || visivel(b))
                    continue;
                ++fora;
                auto *t = qobject_cast<QToolButton *>(b);
                QAction *acao = t ? t->defaultAction() : nullptr;
                auto it = std::find_if(menu.begin(), menu.end(), [&](QAction *a) {
                    return acao ? a == acao : a->text() == b->text();
                });
                ASSERT_NE(it, menu.end()) << nome << ": " << b->toolTip().toStdString();
                // For a button without an action, the menu entry must click it exactly once and
                // flip its checked state, so such buttons must be checkable.
                if (!acao) {
                    QSignalSpy cliques(b, &QAbstractButton::clicked);
                    const bool antes = b->isChecked();
                    (*it)->trigger();
                    EXPECT_EQ(cliques.count(), 1) << nome;
                    EXPECT_NE(b->isChecked(), antes) << nome;
                }
            }
            // The domain page holds more than 1024 pixels of buttons.
            if (i == 0 && tela.width() == 1024) {
                // This proves that at 1024 pixels the overflow path above is exercised at least
                // once.
                EXPECT_GT(fora, 0);
            }
        }
    }
}

TEST_F(JanelasTeste, ElementNumbersAreDrawnWhileTheirButtonIsUp) {
    AbreEMalha();
    // Element numbers are drawn only when elements are shown and the number button is up
    // (unchecked). The refresh command applies both states before MostraNumElementos is read.
    const struct {
        bool elementos, botaoNumeros, numeros;
    } casos[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto &c : casos) {
        frmMalha->acElementos->setChecked(c.elementos);
        frmMalha->acNumElementos->setChecked(c.botaoNumeros);
        frmMalha->acaoBotao("toobRefresh")->trigger();
        EXPECT_EQ(M().Plot()->MostraNumElementos, c.numeros)
            << c.elementos << " " << c.botaoNumeros;
    }
}

TEST_F(JanelasTeste, PopupShowsItsSeparatorWithTheSubdomainItemsOnly) {
    AbreEMalha();
    // Lists the texts of the visible popup entries, writing a visible separator as "-".
    auto visiveis = [] {
        QStringList r;
        for (QAction *a : frmMalha->ppmDominio->actions())
            if (a->isVisible())
                r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    };
    const std::pair<bool, QStringList> casos[] = {
        {true, {"Fechar Dominio", "-", "Cancelar"}},
        {false, {"Calor Interno", "Materiais", "Fluência", "Restrições", "Força Distribuída"}}};
    for (const auto &[desenhando, itens] : casos) {
        // The new-subdomain tool is toggled only when its state differs from the case, so each
        // case runs in the drawing state it names.
        if (frmMalha->acaoBotao("toolbNovoSubDominio")->isChecked() != desenhando)
            frmMalha->acaoBotao("toolbNovoSubDominio")->trigger();
        EXPECT_EQ(visiveis(), itens);
    }
}
