/*
 * Runs a command and turns anything it throws into a false result, reporting errors through
 * Perguntador; the two abort kinds return false silently. Both Protege overloads share Executa,
 * and the second replaces every reported text with its own message.
 */
#include "Guarda.h"

#include "KitErros.h"
#include "Perguntador.h"

#include <exception>
#include <new>

namespace {

bool Executa(const std::function<void()> &comando, const std::string *mensagem) {
    auto erro = [&](const char *texto) {
        Perguntador().Erro(QString::fromUtf8(mensagem ? mensagem->c_str() : texto));
    };
    try {
        comando();
        return true;
    } catch (const EAbortSilencioso &) {
    } catch (const EKitAbort &) {
    } catch (const std::bad_alloc &) {
        // Caught before std::exception, which bad_alloc derives from; swapping the two would show
        // e.what() instead.
        erro("Memória insuficiente.");
    } catch (const std::exception &e) {
        erro(e.what());
    } catch (...) {
        erro("Erro desconhecido.");
    }
    return false;
}

} // namespace

bool Protege(const std::function<void()> &comando) {
    return Executa(comando, nullptr);
}

bool Protege(const std::function<void()> &comando, const std::string &mensagem) {
    return Executa(comando, &mensagem);
}
