// The overlay of a command under way: what it does, how far, and a cancel button.
let painel = null;

export function progresso(ev, cancelar) {
  if (!ev) {
    painel?.remove();
    painel = null;
    return;
  }
  if (!painel) {
    painel = document.createElement('div');
    painel.className = 'progresso';
    painel.innerHTML = '<div class="progresso-caixa"><p class="progresso-texto"></p><progress></progress><button type="button">Cancelar</button></div>';
    painel.querySelector('button').addEventListener('click', () => cancelar && cancelar());
    document.body.append(painel);
  }
  painel.querySelector('.progresso-texto').textContent = ev.texto;
  const barra = painel.querySelector('progress');
  barra.max = Math.max(ev.total, 1);
  barra.value = ev.atual;
}
