// Keys on the screen for touch screens, which have no keyboard until a text
// field asks for one: every key the program reads (digits, point, comma,
// minus, E, the answer letters P, N and I, Enter, Esc, Backspace, the
// arrows), and a field that brings up the phone's own keyboard for file
// names, whose every character goes to the program as a key.
'use strict';

const FiabTouchKeys = (function () {
  // One row per button, left to right and top to bottom: its label, the
  // keyboard event key it stands for, and whether it takes two columns.
  const BUTTONS = [
    ['1', '1'], ['2', '2'], ['3', '3'], ['4', '4'], ['5', '5'], ['6', '6'], ['7', '7'], ['8', '8'],
    ['9', '9'], ['0', '0'], ['.', '.'], [',', ','], ['-', '-'], ['E', 'E'], ['\u2191', 'ArrowUp'],
    ['\u232b', 'Backspace'],
    ['P', 'p'], ['N', 'n'], ['I', 'i'], ['Esc', 'Escape'], ['\u2190', 'ArrowLeft'],
    ['\u2193', 'ArrowDown'], ['\u2192', 'ArrowRight'], ['Enter', 'Enter'],
  ];
  const NAMES = { ArrowUp: 'Sus', ArrowDown: 'Jos', ArrowLeft: 'Stanga', ArrowRight: 'Dreapta',
                  Backspace: 'Sterge', Escape: 'Esc', Enter: 'Enter' };

  // Sends each button's key to `press(key)`.
  function attach(press) {
    const panel = document.getElementById('touch-keys');
    for (const [label, key] of BUTTONS) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.key = key;
      button.setAttribute('aria-label', NAMES[key] || label);
      // Taken on the press itself, and the focus stays where it was.
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        press(key);
      });
      button.addEventListener('click', (event) => {
        if (event.detail === 0) press(key);  // a keyboard's or a reader's click
      });
      panel.appendChild(button);
    }
    const typing = document.createElement('input');
    typing.id = 'typing';
    typing.type = 'text';
    typing.autocomplete = 'off';
    typing.autocapitalize = 'characters';
    typing.spellcheck = false;
    typing.placeholder = 'Scrieti aici (de exemplu un nume de fisier)';
    typing.setAttribute('aria-label', 'Text trimis programului');
    typing.addEventListener('beforeinput', (event) => {
      event.preventDefault();
      if (event.inputType === 'deleteContentBackward') press('Backspace');
      else if (event.inputType === 'insertLineBreak') press('Enter');
      else if (event.data) for (const character of event.data) press(character);
    });
    typing.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        press('Enter');
      }
    });
    panel.appendChild(typing);
  }

  return { attach };
})();
