// The sprite's colour with u_color added; the colour is premultiplied, so the tint is scaled by alpha
// and transparent texels stay transparent. u_color (0, 0, 0) draws the sprite unchanged.
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

uniform vec3 u_color;

void main()
{
    vec4 color = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(color.rgb + u_color * color.a, color.a);
}
