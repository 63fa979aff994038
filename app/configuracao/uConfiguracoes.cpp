/*
 * Holds the dialog for the three kinds of result files (temperature, deformation, stress), each
 * set by a folder, a stem and an extension with the step number between stem and extension.
 * Confirma checks the folders, refuses names that two kinds could share or that match a stage file
 * in the default folder, creates missing folders and then hands the fields over through Dispara.
 * Clashes are found by running two small matchers, one per kind, in step over the same characters:
 * if both can reach their end together, some file name belongs to both.
 */
#include "uConfiguracoes.h"

#include "Perguntador.h"
#include "fem/ArquivosPasso.h"
#include "uPlataforma.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <sys/stat.h>

TfrmConfiguracoes *frmConfiguracoes = nullptr;

namespace {

// The default folder; else the temporary folder; else nothing, and the user types one.
QString PastaResultados() {
    // Either call may throw; when both do, the folder edits start empty, because ComSeparadorFinal
    // leaves an empty string alone.
    std::string p;
    try {
        p = PastaPadrao().string();
    } catch (const std::exception &) {
        try {
            p = PastaTemporariaDoSistema().string();
        } catch (const std::exception &) {
        }
    }
    return QString::fromStdString(ComSeparadorFinal(p));
}

std::string Texto(const QLineEdit *e) {
    return e->text().toStdString();
}

// The names of one kind: stem, step number (1, 2, ...) and extension. States of the matcher:
// the stem's characters, the first digit, further digits, the extension's characters, the end.
// A move reads one character (0-255), any digit but zero (kNaoZero) or any digit (kDigito).
constexpr int kNaoZero = 256, kDigito = 257;

// With Nome "P" and Terminacao ".r", state 0 reads 'P', 1 reads 1-9, 2 reads any digit and stays,
// 3 reads '.', 4 reads 'r', and 5 is Fim(); "P12.r" goes 0, 1, 2, 2, then from 2 to 3 without
// reading, then 4 and 5.
struct TPadraoNome {
    std::string Nome, Terminacao;
    // Stem length plus extension length plus the two digit states.
    int Fim() const { return int(Nome.size() + Terminacao.size()) + 2; }
    // The move out of state k (none at the end), and whether the digits may end there.
    int Leitura(int k) const {
        const int n = int(Nome.size());
        if (k < n)
            return static_cast<unsigned char>(Nome[std::size_t(k)]);
        if (k == n)
            return kNaoZero;
        if (k == n + 1)
            return kDigito;
        if (k < Fim())
            return static_cast<unsigned char>(Terminacao[std::size_t(k - n - 2)]);
        return -1;
    }
    // The any-digit state loops on itself, so step numbers may have any length.
    int Proximo(int k) const { return k == int(Nome.size()) + 1 ? k : k + 1; }
    // States reached without reading: past the digits into the extension.
    std::vector<int> Fecho(int k) const {
        // Only the state after the first digit has this shortcut, so a step number is never empty
        // and never starts with 0.
        if (k == int(Nome.size()) + 1)
            return {k, k + 1};
        return {k};
    }
};

// Whether one character can satisfy both moves: two literals must be equal, a literal must fall in
// the other's class, and two classes always share 1-9.
bool Compativeis(int a, int b) {
    auto digito = [](int c) { return c >= '0' && c <= '9'; };
    if (a < 256 && b < 256)
        return a == b;
    if (a < 256)
        return b == kDigito ? digito(a) : digito(a) && a != '0';
    if (b < 256)
        return a == kDigito ? digito(b) : digito(b) && b != '0';
    return true;
}

// Some step of one kind has the file name of some step of the other.
bool NomesSeEncontram(const TPadraoNome &a, const TPadraoNome &b) {
    // Each pair is queued once; there are at most (a.Fim()+1)*(b.Fim()+1) pairs, so the search
    // ends.
    std::set<std::pair<int, int>> vistos;
    std::vector<std::pair<int, int>> pilha;
    // Queues every pair reachable from (i, j) without reading.
    auto visita = [&](int i, int j) {
        for (int x : a.Fecho(i))
            for (int y : b.Fecho(j))
                if (vistos.insert({x, y}).second)
                    pilha.emplace_back(x, y);
    };
    // Example: stems "Passo" and "Passo1" with the same ".res" meet at "Passo11.res", step 11 of
    // one and step 1 of the other.
    visita(0, 0);
    while (!pilha.empty()) {
        const auto [i, j] = pilha.back();
        pilha.pop_back();
        // Both ends reached together: the characters read so far form a name of both kinds.
        if (i == a.Fim() && j == b.Fim())
            return true;
        const int la = a.Leitura(i), lb = b.Leitura(j);
        // A side at its end reads -1, so a pair where only one side has finished is dropped.
        if (la >= 0 && lb >= 0 && Compativeis(la, lb))
            visita(a.Proximo(i), b.Proximo(j));
    }
    return false;
}

// The folder as the system will resolve it, with a final separator.
std::string PastaResolvida(const std::string &diretorio) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest; on error
    // the lexical form is compared instead.
    fs::path p = fs::weakly_canonical(fs::path(diretorio), ec);
    if (ec)
        p = fs::path(diretorio).lexically_normal();
    return ComSeparadorFinal(p.string());
}

// The folder exists as a folder, or is made, owner-only like the default one. Empty when fine,
// else the reason in the user's words.
QString PreparaPasta(const std::string &diretorio) {
    namespace fs = std::filesystem;
    const QString nome = QString::fromStdString(diretorio);
    fs::path atual;
    // Builds each prefix in turn: "/a/b" is checked as "/", "/a", then "/a/b".
    for (const fs::path &parte : fs::path(diretorio).lexically_normal()) {
        // A trailing separator yields an empty last component, which is skipped.
        if (parte.empty())
            continue;
        atual /= parte;
        struct stat st {};
        if (::stat(atual.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return QStringLiteral("%1 não é uma pasta.")
                    .arg(QString::fromStdString(atual.string()));
            continue;
        }
        // If errno is not ENOENT, the stat failure is reported and mkdir is not tried; otherwise
        // the errno in the message comes from mkdir.
        if (errno != ENOENT || ::mkdir(atual.c_str(), 0700) != 0)
            return QStringLiteral("Não foi possível criar a pasta %1: %2.")
                .arg(nome, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return QString();
}

// Some step of the kind would be named like a stage file of the layered model.
bool NomeDeArquivoDeEtapa(const std::string &diretorio, const std::string &nome,
                          const std::string &terminacao) {
    std::string padrao;
    try {
        padrao = PastaPadrao().string();
    } catch (const std::exception &) {
        return false; // no default folder, so no stage files
    }
    // Stage files live only in the default folder, so names in any other folder cannot collide
    // with them.
    if (PastaResolvida(diretorio) != PastaResolvida(padrao))
        return false;
    // Each stage name is matched as a stem with its own step number and kTerminacaoEtapa.
    for (const char *etapa : kNomesArquivosEtapa)
        if (NomesSeEncontram({nome, terminacao}, {etapa, kTerminacaoEtapa}))
            return true;
    return false;
}

} // namespace

bool NomesConflitam(const std::string &diretorioA, const std::string &nomeA,
                    const std::string &terminacaoA, const std::string &diretorioB,
                    const std::string &nomeB, const std::string &terminacaoB) {
    // Equal stems clash whatever their folders and extensions.
    if (nomeA == nomeB)
        return true;
    // Otherwise a clash needs the same resolved folder and a shared file name.
    return PastaResolvida(diretorioA) == PastaResolvida(diretorioB) &&
           NomesSeEncontram({nomeA, terminacaoA}, {nomeB, terminacaoB});
}

std::string ComSeparadorFinal(const std::string &diretorio) {
    // Both '/' and '\\' count as a final separator; anything else gets '/', as "/tmp" becomes
    // "/tmp/".
    if (diretorio.empty())
        return diretorio;
    const char c = diretorio.back();
    if (c == '/' || c == '\\')
        return diretorio;
    return diretorio + '/';
}

TfrmConfiguracoes::TfrmConfiguracoes(QWidget *pai)
    : TDialogoEvento(QStringLiteral("Configurações do Programa"), pai) {
    setObjectName(QStringLiteral("frmConfiguracoes"));
    // One start folder fills all three address edits.
    const QString pasta = PastaResultados();

    auto *grupo = new QGroupBox(QStringLiteral("Diretório de Resultados"), this);
    auto *lg = new QVBoxLayout(grupo);
    auto tipo = [&](const QString &titulo, const char *endereco, const char *nome,
                    const char *terminacao, const QString &stem, QLineEdit *&edE, QLineEdit *&edN,
                    QLineEdit *&edT) {
        auto *g = new QGroupBox(titulo, grupo);
        edE = new QLineEdit(pasta, g);
        edE->setObjectName(QString::fromLatin1(endereco));
        edN = new QLineEdit(stem, g);
        edN->setObjectName(QString::fromLatin1(nome));
        edT = new QLineEdit(QStringLiteral(".res"), g);
        edT->setObjectName(QString::fromLatin1(terminacao));
        // Only the extension edits get the filter, so eventFilter warns about clicks there alone.
        edT->installEventFilter(this);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Endereço: "), g), 0, 0);
        l->addWidget(edE, 0, 1, 1, 3);
        l->addWidget(new QLabel(QStringLiteral("Nome dos Arquivos: "), g), 1, 0);
        l->addWidget(edN, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Terminação:"), g), 1, 2);
        l->addWidget(edT, 1, 3);
        lg->addWidget(g);
    };
    tipo(QStringLiteral("Temperatura"), "edEnderecoTemp", "edNomeTemp", "edTerminacaoTemp",
         QStringLiteral("PassoTemp"), edEnderecoTemp, edNomeTemp, edTerminacaoTemp);
    tipo(QStringLiteral("Deformação"), "edEnderecoDeform", "edNomeDeform", "edTerminacaoDeform",
         QStringLiteral("PassoDeform"), edEnderecoDeform, edNomeDeform, edTerminacaoDeform);
    tipo(QStringLiteral("Tensão"), "edEnderecoTensao", "edNomeTensao", "edTerminacaoTensao",
         QStringLiteral("PassoTensao"), edEnderecoTensao, edNomeTensao, edTerminacaoTensao);

    auto *l = new QVBoxLayout(this);
    l->addWidget(grupo);
    CriaBotoes(l, QStringLiteral("Ok"), QStringLiteral("Cancela"));
    btnOk = BotaoOk();
    // Relies on CriaBotoes naming its cancel button "btnCancelar"; it is renamed to this dialog's
    // field name.
    btnCancela = findChild<QPushButton *>(QStringLiteral("btnCancelar"));
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    resize(520, sizeHint().height());
}

TfrmConfiguracoes::~TfrmConfiguracoes() {
    if (frmConfiguracoes == this)
        frmConfiguracoes = nullptr;
}

bool TfrmConfiguracoes::eventFilter(QObject *o, QEvent *e) {
    // The notice appears on every press, and the press still reaches the edit because the base
    // filter's answer is returned.
    if (e->type() == QEvent::MouseButtonPress &&
        (o == edTerminacaoTemp || o == edTerminacaoDeform || o == edTerminacaoTensao))
        Perguntador().Informa(
            QStringLiteral("Aconselha-se não modificar a extensão do arquivo de saída."));
    return QDialog::eventFilter(o, e);
}

bool TfrmConfiguracoes::Confirma() {
    QLineEdit *const enderecos[] = {edEnderecoTemp, edEnderecoDeform, edEnderecoTensao};
    QLineEdit *const nomes[] = {edNomeTemp, edNomeDeform, edNomeTensao};
    QLineEdit *const terminacoes[] = {edTerminacaoTemp, edTerminacaoDeform, edTerminacaoTensao};
    std::string d[3], n[3], t[3];
    for (int i = 0; i < 3; ++i) {
        // Texts are kept untrimmed; only the emptiness test below trims.
        d[i] = Texto(enderecos[i]);
        n[i] = Texto(nomes[i]);
        t[i] = Texto(terminacoes[i]);
    }
    // Everything is checked before anything is fired: a refused Ok keeps the names in force.
    for (int i = 0; i < 3; ++i) {
        QString erro;
        // Kinds are checked in order, and the first one that fails takes focus on its folder edit.
        if (enderecos[i]->text().trimmed().isEmpty())
            erro = QStringLiteral("Informe a pasta dos arquivos de resultados.");
        else if (!std::filesystem::path(d[i]).is_absolute())
            erro = QStringLiteral("A pasta dos arquivos de resultados deve ser um caminho "
                                  "completo, começando por \"/\".");
        else if (n[i].find('/') != std::string::npos || t[i].find('/') != std::string::npos)
            erro = QStringLiteral("O nome e a terminação dos arquivos não podem conter \"/\".");
        if (!erro.isEmpty()) {
            Perguntador().Erro(erro);
            enderecos[i]->setFocus();
            return false;
        }
    }
    // All three pairs are tested; NomesConflitam gives the same answer with its sides swapped, so
    // the order inside a pair does not matter.
    if (NomesConflitam(d[0], n[0], t[0], d[1], n[1], t[1]) ||
        NomesConflitam(d[0], n[0], t[0], d[2], n[2], t[2]) ||
        NomesConflitam(d[2], n[2], t[2], d[1], n[1], t[1])) {
        Perguntador().Erro(QStringLiteral("O nome dos arquivos não podem ser iguais."));
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (NomeDeArquivoDeEtapa(d[i], n[i], t[i])) {
            Perguntador().Erro(QStringLiteral(
                "Os arquivos de resultados não podem ter os nomes dos arquivos das etapas "
                "(MalhaEtapa, ElementosEtapa e ElementosEtapaDeform) na pasta padrão."));
            nomes[i]->setFocus();
            return false;
        }
    // Folders are created only after every name test has passed.
    for (const std::string &pasta : d)
        if (const QString erro = PreparaPasta(pasta); !erro.isEmpty()) {
            Perguntador().Erro(erro);
            return false;
        }
    Dispara();
    return true;
}

TArquivosResultado TfrmConfiguracoes::Arquivos() const {
    TArquivosResultado a;
    // A folder typed without a final separator is handed over with one.
    a.EnderecoTemp = ComSeparadorFinal(Texto(edEnderecoTemp));
    a.EnderecoDeform = ComSeparadorFinal(Texto(edEnderecoDeform));
    a.EnderecoTensao = ComSeparadorFinal(Texto(edEnderecoTensao));
    a.NomeTemp = Texto(edNomeTemp);
    a.NomeDeform = Texto(edNomeDeform);
    a.NomeTensao = Texto(edNomeTensao);
    a.TerminacaoTemp = Texto(edTerminacaoTemp);
    a.TerminacaoDeform = Texto(edTerminacaoDeform);
    a.TerminacaoTensao = Texto(edTerminacaoTensao);
    return a;
}

void TfrmConfiguracoes::Dispara() {
    // Called by Confirma and once by the start-up wiring, so the model gets the same values from
    // the fields either way.
    Entrega(Arquivos());
}
