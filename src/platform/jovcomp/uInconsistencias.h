#pragma once
// The inconsistency list of a run: errors of data are collected here, not thrown, and the host
// shows the list at the end.
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace folha {

//! Kind of an entry. Only errors stop what a run stores.
enum class TTipoInconsistencia { tiErro, tiAtencao, tiInformativo };

//! Category texts of an entry ("Empresa: 1", "Colaborador: 25"); empty is no category.
using TCategoriaInconsistencia = std::vector<std::string>;

struct TInconsistencia {
    TTipoInconsistencia Tipo = TTipoInconsistencia::tiErro;
    std::string Texto;
    bool Flag = true;
    std::any Objeto; //!< object carried for the host (handed back when the user opens the entry)
    TCategoriaInconsistencia Categoria;
    std::string Json;   //!< JSON payload as text ("" when none)
    std::string Texto2; //!< second text (the name of a checked amount, a detail)
    bool Contabil = false; //!< entry of the accounting posting
    int PlanoOnline = 0;   //!< online chart of an accounting entry
    std::string Classificacao; //!< searched classification of an accounting entry
};

class TInconsistencias_JOV {
public:
    // Full forms: (text, flag, sender object, category, JSON payload, second text).
    void Add_Erro(const std::string &texto, bool flag, std::any objeto, TCategoriaInconsistencia categoria,
                  std::string json, std::string texto2);
    void Add_Atencao(const std::string &texto, bool flag, std::any objeto, TCategoriaInconsistencia categoria,
                     std::string json, std::string texto2);
    void Add_Informativo(const std::string &texto, bool flag, std::any objeto, TCategoriaInconsistencia categoria,
                         std::string json, std::string texto2);

    // Short forms: (text), (text, category texts), (text, second text), (line, text).
    void Add_Erro(const std::string &texto) { Add(TTipoInconsistencia::tiErro, texto, {}, ""); }
    void Add_Atencao(const std::string &texto) { Add(TTipoInconsistencia::tiAtencao, texto, {}, ""); }
    void Add_Informativo(const std::string &texto) { Add(TTipoInconsistencia::tiInformativo, texto, {}, ""); }

    void Add_Erro(const std::string &texto, TCategoriaInconsistencia categoria) {
        Add(TTipoInconsistencia::tiErro, texto, std::move(categoria), "");
    }
    void Add_Atencao(const std::string &texto, TCategoriaInconsistencia categoria) {
        Add(TTipoInconsistencia::tiAtencao, texto, std::move(categoria), "");
    }
    void Add_Informativo(const std::string &texto, TCategoriaInconsistencia categoria) {
        Add(TTipoInconsistencia::tiInformativo, texto, std::move(categoria), "");
    }

    // The second-text forms are templates so that a braced list of category texts, which cannot
    // deduce a template, always picks the category form above.
    template <class S, std::enable_if_t<std::is_convertible_v<const S &, std::string_view>, int> = 0>
    void Add_Erro(const std::string &texto, const S &texto2) {
        Add(TTipoInconsistencia::tiErro, texto, {}, std::string(std::string_view(texto2)));
    }
    template <class S, std::enable_if_t<std::is_convertible_v<const S &, std::string_view>, int> = 0>
    void Add_Atencao(const std::string &texto, const S &texto2) {
        Add(TTipoInconsistencia::tiAtencao, texto, {}, std::string(std::string_view(texto2)));
    }
    template <class S, std::enable_if_t<std::is_convertible_v<const S &, std::string_view>, int> = 0>
    void Add_Informativo(const std::string &texto, const S &texto2) {
        Add(TTipoInconsistencia::tiInformativo, texto, {}, std::string(std::string_view(texto2)));
    }

    //! Entries about one line of an imported file: "Linha <n>: <text>".
    void Add_Erro(int linha, const std::string &texto) { Add_Erro(TextoLinha(linha, texto)); }
    void Add_Atencao(int linha, const std::string &texto) { Add_Atencao(TextoLinha(linha, texto)); }
    void Add_Informativo(int linha, const std::string &texto) { Add_Informativo(TextoLinha(linha, texto)); }

    //! Accounting entries: a pay item without accounts (informative) or a posting that failed (error).
    void Add_Informativo_Contabil(const std::string &texto, int plano_online, const std::string &classificacao,
                                  std::any objeto = {});
    void Add_Erro_Contabil(const std::string &texto, int plano_online, const std::string &classificacao,
                           std::any objeto = {}, const std::string &texto2 = "");

    //! Error entries, accounting errors included: a run stores nothing new once it has one.
    int CountErros() const;
    int CountAtencao() const;
    int CountInformativo() const;
    int Count() const { return static_cast<int>(itens_.size()); }
    //! The entry at `index`; throws EInternalError when out of range.
    const TInconsistencia &GetItem(int index) const;
    const std::vector<TInconsistencia> &Itens() const { return itens_; }

    void Clear() { itens_.clear(); }
    //! Drops the attention entries only.
    void ClearAtencao();

    //! Hands the list to the dialogs of the process; the options are those of the host's list window.
    void Execute(bool modal, bool mostra_erros, bool mostra_atencao, bool mostra_informativo,
                 const std::string &titulo);
    void Execute(const std::string &titulo = "") { Execute(false, true, true, true, titulo); }

    //! Name of an entry kind as the list shows it ("Erro", "Atenção", "Informativo").
    static const char *NomeTipo(TTipoInconsistencia tipo);

private:
    void Add(TTipoInconsistencia tipo, const std::string &texto, TCategoriaInconsistencia categoria,
             std::string texto2);
    static std::string TextoLinha(int linha, const std::string &texto);
    int CountTipo(TTipoInconsistencia tipo) const;

    std::vector<TInconsistencia> itens_;
};

} // namespace folha
